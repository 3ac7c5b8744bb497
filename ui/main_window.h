// The main window Form1: the position as latitude/longitude and as a grid
// reference, the date of the sun times, and the commands between them.
// Every value it works on lives in its controls; it keeps no other state.
#pragma once

#include <QWidget>

#include <memory>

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
  // Start-up and the window's own behaviours.
  void FormCreate();
  void cbStayOnTopClick();
  void BitBtn3Click();

  // The conversion commands.
  void BitBtn1Click();
  void BitBtn4Click();
  void btnCalcSRSClick();
  void UpDown1Click();
  void UpDown2Click();
  void UpDown3Click();

  // The position in the fields, signed by any checked hemisphere buttons.
  struct Position {
    double latitude;   // degrees, north positive
    double longitude;  // degrees, east positive
  };
  Position ReadPosition() const;
  // The sun times of the date in the date fields, at the position
  // (longitude first), into the two sun-time labels.
  void ShowSunTimes(double longitude, double latitude);
  // The sun-only commands: the position and date in the window.
  void RecomputeSunTimes();

  std::unique_ptr<Ui::TForm1> ui_;
  TAbout* about_ = nullptr;
};

}  // namespace gridwise
