// The application object of the forms layer: its settings, the message loop,
// the error box for exceptions, and the guard that keeps an exception inside
// the one event whose handler raised it.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace gridwise::forms {

// Prepares the application object (a QApplication must exist): its title,
// which captions the error boxes, and stand-ins for the design's font.
void InitialiseApplication(const QString& title);

// Runs `startUp` (create the windows and run the message loop). An exception
// that escapes it is shown in an error box, which waits to be closed, and
// then the program ends all the same. The exit code is always 0.
int RunStartUp(const std::function<void()>& startUp);

// Shows the main window and handles events until it closes.
void RunMessageLoop(QWidget& mainWindow);

// Shows the error box for the exception being handled (call inside catch):
// captioned with the application's title, with the exception's message.
// It does not wait: the program goes on behind it.
void ShowCurrentException();

// Runs one event handler; an exception escaping it ends that handler only
// and is shown by ShowCurrentException. What the handler wrote stays.
void RunHandler(const std::function<void()>& handler);

// Connects a control's event to a handler of a window, guarded by RunHandler.
// The arguments of the event (sender, direction of a step) are not passed on.
template <class Sender, class Signal, class Window>
void Connect(Sender* sender, Signal signal, Window* window, void (Window::*handler)()) {
  QObject::connect(sender, signal, window,
                   [window, handler] { RunHandler([&] { (window->*handler)(); }); });
}

// How long a hint stays up once shown, in milliseconds; applied to every hint
// set from then on.
void SetHintDisplayTime(int milliseconds);
int HintDisplayTime();

}  // namespace gridwise::forms
