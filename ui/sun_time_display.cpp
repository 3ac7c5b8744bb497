// The sun times in the main window: the window half only reads the date
// fields and writes the two labels; the texts come from the sun model.
#include "forms/controls.h"
#include "main_window.h"
#include "sun/sun_time_texts.h"
#include "ui_main_window.h"

namespace gridwise {

void TForm1::ShowSunTimes(double longitude, double latitude) {
  // The daylight-saving hour is that of the moment of the call, not of the date.
  const int dstFlag = CurrentDaylightSavingFlag();
  const SunTimeTexts texts =
      SunTimesToTexts(forms::GetText(*ui_->edDay), forms::GetText(*ui_->edMonth),
                      forms::GetText(*ui_->edYear), longitude, latitude, dstFlag);
  forms::SetCaption(*ui_->lblSunriseTime, texts.sunrise);
  forms::SetCaption(*ui_->lblSunsetTime, texts.sunset);  // empty when there is no sunset
}

}  // namespace gridwise
