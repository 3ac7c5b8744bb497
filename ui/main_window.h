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

  std::unique_ptr<Ui::TForm1> ui_;
  TAbout* about_ = nullptr;
};

}  // namespace gridwise
