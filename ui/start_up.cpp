#include "start_up.h"

#include "about_window.h"
#include "forms/application.h"
#include "main_window.h"

namespace gridwise {

int RunGridwise() {
  forms::InitialiseApplication(kApplicationTitle);
  return forms::RunStartUp([] {
    TForm1 form1;
    TAbout about;
    form1.SetAboutWindow(&about);
    forms::RunMessageLoop(form1);
  });  // both windows are destroyed here, the About window also when shown
}

}  // namespace gridwise
