// The commands of the main window that convert positions and show sun times.
// They read the controls, call the core, and write the controls back.
#include "forms/controls.h"
#include "geodesy/angle_forms.h"
#include "geodesy/decimal_reader.h"
#include "geodesy/grid_projection.h"
#include "geodesy/grid_reference.h"
#include "geodesy/inverse_projection.h"
#include "hemisphere.h"
#include "main_window.h"
#include "ui_main_window.h"

namespace gridwise {

namespace {

// What the grid reference field shows in place of a reference.
const char* ParseMessage(GridRefParse result) {
  switch (result) {
    case GridRefParse::Ok: return nullptr;
    case GridRefParse::WrongLetters: return "Wrong letters";
    case GridRefParse::WrongNumbers: return "Wrong numbers";
  }
  return nullptr;
}

const char* ReferenceText(GridRefFormat result, const char* reference) {
  switch (result) {
    case GridRefFormat::Ok: return reference;
    case GridRefFormat::OutsideGrid: return "Outside grid";  // also for a position not a number
  }
  return reference;
}

// The inverse ends for every reference that parses; should it ever not,
// the field says so and nothing else changes.
const char* InverseMessage(InverseStatus status) {
  switch (status) {
    case InverseStatus::Converged: return nullptr;
    case InverseStatus::IterationCap: return "No position found";
    case InverseStatus::NotFinite: return "No position found";
  }
  return nullptr;
}

}  // namespace

TForm1::Position TForm1::ReadPosition() const {
  const double latitude = ReadDecimal(forms::GetText(*ui_->efLat));
  const double longitude = ReadDecimal(forms::GetText(*ui_->efLong));
  return {SignedByHemisphere(latitude, forms::IsChecked(*ui_->rbNorth),
                             forms::IsChecked(*ui_->rbSouth)),
          SignedByHemisphere(longitude, forms::IsChecked(*ui_->rbEast),
                             forms::IsChecked(*ui_->rbWest))};
}

// "Calculate OSGB": the position to a grid reference, then its sun times.
// efLat and efLong keep their texts as typed, whatever sign was applied.
void TForm1::BitBtn1Click() {
  const Position position = ReadPosition();
  double easting = 0.0;
  double northing = 0.0;
  LatLongToEastNorth(position.latitude, position.longitude, easting, northing);
  char reference[GridRefTextSize] = {};
  const GridRefFormat format = EastNorthToGridRef(easting, northing, reference);
  ShowSunTimes(position.longitude, position.latitude);
  forms::SetText(*ui_->efOSGB, ReferenceText(format, reference));
}

// "Calc Lat./Long.": the grid reference to the position in all its forms,
// then its sun times. On success efOSGB keeps the reference as typed.
void TForm1::BitBtn4Click() {
  std::string reference = forms::GetText(*ui_->efOSGB);  // the parse capitalises its copy
  double easting = 0.0;
  double northing = 0.0;
  if (const char* message = ParseMessage(GridRefToEastNorth(reference.data(), easting, northing))) {
    forms::SetText(*ui_->efOSGB, message);
    return;
  }
  double latitude = 0.0;
  double longitude = 0.0;
  if (const char* message = InverseMessage(EastNorthToLatLong(easting, northing, latitude, longitude))) {
    forms::SetText(*ui_->efOSGB, message);
    return;
  }

  forms::SetChecked(latitude >= 0.0 ? *ui_->rbNorth : *ui_->rbSouth, true);
  // The longitude is shown as its magnitude beside its hemisphere button.
  forms::SetChecked(longitude >= 0.0 ? *ui_->rbEast : *ui_->rbWest, true);
  const double shownLongitude = longitude >= 0.0 ? longitude : -longitude;

  ShowSunTimes(longitude, latitude);  // the signed longitude, not the one shown

  const LatLongTexts texts = LatLongToTexts(latitude, shownLongitude);
  forms::SetText(*ui_->efLat, texts.latDecimal);
  forms::SetText(*ui_->efLong, texts.longDecimal);
  forms::SetText(*ui_->Edit3, texts.latDegMin);
  forms::SetText(*ui_->Edit4, texts.latDegMinSec);
  forms::SetHint(*ui_->efLat, texts.latHint);
  forms::SetText(*ui_->Edit1, texts.longDegMin);
  forms::SetText(*ui_->Edit2, texts.longDegMinSec);
  forms::SetHint(*ui_->efLong, texts.longHint);
}

// The sun-only commands read the position with the hemisphere buttons, as
// "Calculate OSGB" does: after "Calc Lat./Long." has left a western longitude
// as its magnitude with West checked, they still compute for the west.
void TForm1::RecomputeSunTimes() {
  const Position position = ReadPosition();
  ShowSunTimes(position.longitude, position.latitude);
}

void TForm1::btnCalcSRSClick() { RecomputeSunTimes(); }
void TForm1::UpDown1Click() { RecomputeSunTimes(); }
void TForm1::UpDown2Click() { RecomputeSunTimes(); }
void TForm1::UpDown3Click() { RecomputeSunTimes(); }

}  // namespace gridwise
