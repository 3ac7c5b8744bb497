// The forms layer on its own: Windows-1252 texts, the spinner's range, the
// hint settings, and the guard that keeps a handler's exception in its event.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

#include "forms/application.h"
#include "forms/controls.h"
#include "forms/spin_range.h"
#include "forms/windows1252.h"
#include "window_test_support.h"

using namespace gridwise;
using namespace gridwise::test;

namespace {

// A window with one field and one button whose handler writes into the field
// and then fails.
class FailingWindow : public QWidget {
 public:
  FailingWindow() {
    field.setObjectName("field");
    button.setObjectName("button");
    button.move(0, 30);
    forms::Connect(&button, &QPushButton::clicked, this, &FailingWindow::Fail);
  }
  void Fail() {
    ++runs;
    forms::SetText(field, "written before");
    throw std::runtime_error("Easting 1e30 m cannot be shown");
  }
  QLineEdit field{this};
  QPushButton button{"Go", this};
  int runs = 0;
};

}  // namespace

Q_DECLARE_METATYPE(std::optional<int>)

class FormsTest : public WindowTestCase {
  Q_OBJECT

 private slots:
  // The core's texts hold the degree sign as byte 0xBA; 0x80 is the euro
  // sign, where Windows-1252 and Latin-1 part.
  void textsAreWindows1252() {
    const std::string core = "53\xBA 07' 48.85\"\n\x80";
    const QString shown = forms::FromWindows1252(core);
    QCOMPARE(shown, QString::fromUtf8("53º 07' 48.85\"\n€"));
    QCOMPARE(forms::ToWindows1252(shown), core);
    QLineEdit field;
    forms::SetText(field, core);
    QCOMPARE(forms::GetText(field), core);
  }

  void aCharacterOutsideTheCodePageReadsAsNoDigitOrLetter() {
    const std::string bytes = forms::ToWindows1252(QString::fromUtf8("5\u4E00"));
    QCOMPARE(bytes.size(), std::size_t{2});
    QCOMPARE(bytes[0], '5');
    QVERIFY(!std::isalnum(static_cast<unsigned char>(bytes[1])));
  }

  void spinRangeSteps_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("next");
    QTest::newRow("inside_up") << 21 << 1 << 22;
    QTest::newRow("inside_down") << 21 << -1 << 20;
    QTest::newRow("top_end_no_wrap") << 31 << 1 << 31;
    QTest::newRow("bottom_end_no_wrap") << 1 << -1 << 1;
  }

  void spinRangeSteps() {
    QFETCH(int, position);
    QFETCH(int, step);
    QFETCH(int, next);
    QCOMPARE((forms::SpinRange{1, 31}.Step(position, step)), next);
  }

  // Only a whole number within the range, as typed into the field, moves the
  // spinner's own position.
  void spinRangeReadsTypedText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<int>>("position");
    QTest::newRow("plain") << "21" << std::optional<int>(21);
    QTest::newRow("blanks_and_plus") << " +7 " << std::optional<int>(7);
    QTest::newRow("out_of_range") << "32" << std::optional<int>();
    QTest::newRow("negative") << "-1" << std::optional<int>();
    QTest::newRow("trailing_text") << "21st" << std::optional<int>();
    QTest::newRow("empty") << "" << std::optional<int>();
    QTest::newRow("sign_only") << "+" << std::optional<int>();
    QTest::newRow("two_signs") << "+-3" << std::optional<int>();
    QTest::newRow("too_long") << "99999999999" << std::optional<int>();
  }

  void spinRangeReadsTypedText() {
    QFETCH(QString, text);
    QFETCH(std::optional<int>, position);
    QCOMPARE((forms::SpinRange{1, 31}.Read(text.toStdString())), position);
  }

  void hintsTakeTheDisplayTimeAndKeepLineBreaks() {
    forms::SetHintDisplayTime(60000);
    QLineEdit field;
    forms::SetHint(field, "53\xBA 07' 48.85\"\n53\xBA 07.81");
    QCOMPARE(field.toolTip(), QString::fromUtf8("53º 07' 48.85\"\n53º 07.81"));
    QVERIFY(!Qt::mightBeRichText(field.toolTip()));  // shown as plain text: two lines
    QCOMPARE(field.toolTipDuration(), 60000);
  }

  // The box captioned "Gridwise" shows the message; the handler's earlier
  // write stays, and the window goes on taking events.
  void handlerExceptionIsShownAndTheWindowGoesOn() {
    FailingWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::mouseClick(&window.button, Qt::LeftButton);

    QWidget* box = nullptr;
    QTRY_VERIFY((box = OpenErrorBox()) != nullptr);
    QCOMPARE(box->windowTitle(), QStringLiteral("Gridwise"));
    QCOMPARE(Find<QLabel>(*box, "qt_msgbox_label").text(),
             QStringLiteral("Easting 1e30 m cannot be shown"));
    QCOMPARE(window.field.text(), QStringLiteral("written before"));
    box->close();
    QTRY_VERIFY(!OpenErrorBox());

    window.field.clear();
    QTest::mouseClick(&window.button, Qt::LeftButton);
    QCOMPARE(window.runs, 2);
    QCOMPARE(window.field.text(), QStringLiteral("written before"));
    QTRY_VERIFY((box = OpenErrorBox()) != nullptr);
    box->close();
  }

  void labelsGrowWithTheirText() {
    QLabel left;
    left.setGeometry(89, 264, 0, 13);
    forms::SetCaption(left, "Sun below horizon");
    QCOMPARE(left.pos(), QPoint(89, 264));
    QVERIFY(left.width() >= left.sizeHint().width());

    QLabel right;
    right.setAlignment(Qt::AlignRight | Qt::AlignTop);
    right.setGeometry(133, 264, 25, 13);
    forms::SetCaption(right, "Set : and more");
    QCOMPARE(right.geometry().right(), 157);  // the right edge stays
  }
};

QTEST_MAIN(FormsTest)
#include "forms_test.moc"
