// The commands of the main window that convert positions and show sun times.
#include "main_window.h"

namespace gridwise {

void TForm1::BitBtn1Click() {}
void TForm1::BitBtn4Click() {}
void TForm1::btnCalcSRSClick() {}
void TForm1::UpDown1Click() {}
void TForm1::UpDown2Click() {}
void TForm1::UpDown3Click() {}

}  // namespace gridwise
