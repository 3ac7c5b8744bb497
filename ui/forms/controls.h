// The operations that the windows need of their controls. Texts cross here as
// 8-bit Windows-1252 strings, and only here are they converted.
#pragma once

#include <QAbstractButton>

#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace gridwise::forms {

// Edit fields and labels. Setting a text replaces it whole.
std::string GetText(const QLineEdit& field);
void SetText(QLineEdit& field, std::string_view text);
// A label sizes itself to its text, keeping its left edge, or its right edge
// when its text is right-aligned.
std::string GetCaption(const QLabel& label);
void SetCaption(QLabel& label, std::string_view text);
// Sizes every label of a window to its caption in the font at hand.
void FitLabels(QWidget& window);

// Radio buttons and the check box. Checking a radio button unchecks the other
// one of its panel.
inline bool IsChecked(const QAbstractButton& button) { return button.isChecked(); }
inline void SetChecked(QAbstractButton& button, bool checked) { button.setChecked(checked); }

// A hint may hold a line break and is then shown on two lines. It stays up for
// the application's hint display time.
std::string GetHint(const QWidget& control);
void SetHint(QWidget& control, std::string_view text);

// Shows a window without making it modal and brings it to the front.
void ShowWindow(QWidget& window);
// Places a window in the centre of the desktop.
void PlaceInCentre(QWidget& window);
// Keeps a top-level window above all others, or releases it; it keeps its
// place and size, and stays shown if it was.
void SetStayOnTop(QWidget& window, bool onTop);
// A button of the close kind: the standard close picture, and pressing it
// closes its window.
void MakeCloseButton(QPushButton& button, QWidget& window);

}  // namespace gridwise::forms
