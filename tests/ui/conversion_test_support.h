// Typing and clicking in the main window for the conversion tests.
#pragma once

#include <QLineEdit>
#include <QMap>
#include <QString>
#include <QStringList>

#include "window_test_support.h"

namespace gridwise::test {

// Makes the daylight-saving flag of "now" certain: "UTC0" is never in
// daylight-saving time, "GMT0BST,0/0,J365/25" is in it all year.
void SetClockZone(const char* tz);

// Both windows opened with the clock outside daylight-saving time ("UTC0")
// and 21 June 2005 typed into the date fields.
Windows OpenOn21June2005();

// The text of the line edit with this design name.
QString Text(QWidget& window, const char* field);

// Types `text` into the field as a user would, replacing what it held.
void Type(QLineEdit& field, const QString& text);
void Type(QWidget& window, const char* field, const QString& text);
void TypeDate(QWidget& window, const QString& day, const QString& month, const QString& year);

// Clicks the button with this design name.
void Press(QWidget& window, const char* button);
// Checks the radio buttons with these design names by clicking them.
void Check(QWidget& window, const QStringList& buttons);

// Everything the user can see of the window's state: texts, captions, hints
// and check marks, by control name.
QMap<QString, QString> Snapshot(QWidget& window);

}  // namespace gridwise::test
