#include "forms/paste.h"

#include <QLineEdit>
#include <QObject>
#include <QString>

#include <algorithm>
#include <utility>

#include "forms/application.h"

namespace gridwise::forms {
namespace {

// How many characters an edit put in: `after` less the start and the end it
// shares with `before`.
qsizetype InsertedLength(const QString& before, const QString& after) {
  const qsizetype shorter = std::min(before.size(), after.size());
  qsizetype head = 0;
  while (head < shorter && before[head] == after[head]) ++head;
  qsizetype tail = 0;
  while (tail < shorter - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  return after.size() - head - tail;
}

// Keeps the field's text as it stood before each edit. A child of the field,
// so it lives as long as the field does.
class PasteWatch : public QObject {
 public:
  PasteWatch(QLineEdit& field, std::function<void(const std::string&)> handler)
      : QObject(&field), field_(field), before_(field.text()), handler_(std::move(handler)) {
    // Every change, the program's too, is the starting point of the next edit.
    // The field's text is taken, not the change's, since a handler may have
    // set another while the change was being told.
    connect(&field, &QLineEdit::textChanged, this, [this] { before_ = field_.text(); });
    connect(&field, &QLineEdit::textEdited, this, [this](const QString& text) {
      const bool pasted = InsertedLength(before_, text) > 1;
      before_ = text;
      if (pasted) RunHandler([&] { handler_(text.toStdString()); });
      before_ = field_.text();
    });
  }

 private:
  QLineEdit& field_;
  QString before_;
  std::function<void(const std::string&)> handler_;
};

}  // namespace

void OnPaste(QLineEdit& field, std::function<void(const std::string& utf8)> handler) {
  new PasteWatch(field, std::move(handler));  // owned by the field
}

}  // namespace gridwise::forms
