// The main window Form1: the position as latitude/longitude and as a grid
// reference of the window's grid (or, with "GPS (WGS84)" ticked, as a GPS
// position and the National Grid reference through OSTN15), the date of the
// sun times, and the commands between them. Every value it works on lives in its controls; it
// keeps no other state. The commands themselves are the plain functions of
// window_commands.h: a handler reads the controls, runs one, and writes back
// what changed.
#pragma once

#include <QWidget>

#include <memory>
#include <string>

#include "ui/window_commands.h"

namespace Ui {
class TForm1;
}

namespace gridwise {

class TAbout;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // Builds the window from its form description and runs FormCreate.
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The About window that "&About..." shows; it is created after this one.
  void SetAboutWindow(TAbout* about) noexcept { about_ = about; }

 private:
  void FormCreate();         // start-up: today's date into the date fields
  void cbStayOnTopClick();   // "Stay on top"
  void BitBtn3Click();       // "&About..."
  void BitBtn1Click();       // "Ca&lculate OSGB"
  void BitBtn4Click();       // "Calc Lat./Long."
  void btnCalcSRSClick();    // "Sun Rise/Set"
  void UpDown1Click();       // the day spinner
  void UpDown2Click();       // the month spinner
  void UpDown3Click();       // the year spinner
  // A position pasted whole into efLat or efLong (text in UTF-8): into both.
  void PositionPaste(const std::string& utf8);

  // The texts of the controls the commands read and write.
  WindowTexts ReadTexts() const;
  // Writes each control whose text or check mark differs from `before`.
  void WriteTexts(const WindowTexts& before, const WindowTexts& after);
  // Runs a command on the window's texts with the clock's daylight-saving
  // flag of this moment (not of the date shown).
  void Run(WindowTexts (*command)(const WindowTexts&, int));

  std::unique_ptr<Ui::TForm1> ui_;
  TAbout* about_ = nullptr;
};

}  // namespace gridwise
