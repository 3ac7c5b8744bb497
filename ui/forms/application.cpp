#include "forms/application.h"

#include <QApplication>
#include <QFont>
#include <QMessageBox>
#include <QWidget>

#include <exception>

#include "forms/windows1252.h"

namespace gridwise::forms {

namespace {

// The platform's default until the program sets its own.
int hintDisplayTime = 2500;

QString CurrentExceptionMessage() {
  try {
    throw;
  } catch (const std::exception& error) {
    return FromWindows1252(error.what());
  } catch (...) {
    return QStringLiteral("An unknown error occurred.");
  }
}

QMessageBox* MakeErrorBox(const QString& message) {
  auto* box = new QMessageBox(QMessageBox::Critical, QCoreApplication::applicationName(),
                              message, QMessageBox::Ok);
  box->setObjectName("ErrorBox");
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setAttribute(Qt::WA_QuitOnClose, false);  // never ends the program itself
  return box;
}

}  // namespace

void InitialiseApplication(const QString& title) {
  // The name captions the error box. No display name: Qt would append it to
  // every window's caption.
  QCoreApplication::setApplicationName(title);
  // The design's font is "MS Sans Serif", 8 point; where it is missing, the
  // nearest sans-serif faces of similar width stand in for it.
  QFont::insertSubstitutions("MS Sans Serif", {"Microsoft Sans Serif", "Liberation Sans",
                                               "Arial", "Nimbus Sans", "DejaVu Sans"});
}

int RunStartUp(const std::function<void()>& startUp) {
  try {
    startUp();
  } catch (...) {
    QMessageBox* box = MakeErrorBox(CurrentExceptionMessage());
    box->exec();  // no message loop runs any more: wait for the box here
  }
  return 0;
}

void RunMessageLoop(QWidget& mainWindow) {
  mainWindow.show();
  QApplication::exec();
}

void ShowCurrentException() {
  MakeErrorBox(CurrentExceptionMessage())->open();  // modal, but returns at once
}

void RunHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
    ShowCurrentException();
  }
}

void SetHintDisplayTime(int milliseconds) { hintDisplayTime = milliseconds; }

int HintDisplayTime() { return hintDisplayTime; }

}  // namespace gridwise::forms
