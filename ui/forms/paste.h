// A paste into an edit field: more than one character put in by one edit (by
// the keyboard or the context menu, a drop, or the selection pasted with the
// middle button), told apart from typing.
#pragma once

#include <functional>
#include <string>

class QLineEdit;

namespace gridwise::forms {

// After each such edit of the user's, calls `handler` with the field's whole
// text in UTF-8, as the clipboard held it (so marks with no Windows-1252
// byte, such as the prime ′, reach the reader). Typing one character,
// deleting, and texts the program sets call nothing. The handler runs guarded
// by RunHandler and may set the field's text.
void OnPaste(QLineEdit& field, std::function<void(const std::string& utf8)> handler);

}  // namespace gridwise::forms
