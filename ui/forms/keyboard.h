// Keyboard behaviour that Qt's plain widgets lack: a default button outside
// dialogs, and radio buttons that are tab stops only while checked.
#pragma once

class QPushButton;
class QRadioButton;
class QWidget;

namespace gridwise::forms {

// Makes `button` the default button of `window`: Enter pressed in any control
// that is not a button presses it; Enter on a focused button presses that
// button. Esc presses nothing.
void MakeDefaultButton(QWidget& window, QPushButton& button);

// Tab and Shift+Tab pass over the radio button while it is unchecked, so a
// panel whose buttons are all unchecked is skipped whole. A click still
// focuses it.
void TabStopWhenChecked(QRadioButton& button);

}  // namespace gridwise::forms
