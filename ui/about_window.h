// The About window: the program's title, version and one worked example.
// Created hidden at start-up; closing it hides it, so it comes back at its
// last place and size.
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TAbout;
}

namespace gridwise {

class TAbout : public QWidget {
  Q_OBJECT

 public:
  explicit TAbout(QWidget* parent = nullptr);
  ~TAbout() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<Ui::TAbout> ui_;
};

}  // namespace gridwise
