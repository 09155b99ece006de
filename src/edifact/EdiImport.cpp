/*
 * Imports an EDIFACT interchange (BAPLIE, MOVINS or COPRAR, chosen by the UNH message type) into
 * the current stowage plan. Open reads the file and checks its segment counts with
 * CheckInterchange, then OpenBytes keeps the bytes and runs pass 0, which reads only the header
 * segments before the first unit. Run, which refuses until an Open succeeds, may run pass 1, which
 * clears cells and units the message moves away, and then pass 2, which places the units. During
 * the body passes, segments collect into the unit_ record. The next unit start, UNT or UNZ
 * completes that unit into its cell or onto the quay. pending_ is shared by all passes: -9 means
 * no unit is under way, and other negative values mean a unit without a cell on board.
 */
#include "edifact/EdiImport.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "core/Host.h"
#include "core/InputCheck.h"
#include "core/TextHelpers.h"
#include "planning/CellOps.h"
#include "planning/PlanContext.h"
#include "planning/Quay.h"
#include "planning/UnitRules.h"
#include "vessel/BaseData.h"
#include "vessel/CellAddress.h"
#include "vessel/Ports.h"

namespace {

// Tags, qualifiers and codes are compared for every segment read: a length
// check and a few bytes, no call into the library.
template <size_t N>
[[gnu::always_inline]] inline bool Is(std::string_view text, const char (&literal)[N]) {
  // N counts the literal's terminating null, so "LOC" (N = 4) matches only text of exactly three
  // bytes.
  if (text.size() != N - 1) return false;
  for (size_t i = 0; i + 1 < N; ++i)
    if (text[i] != literal[i]) return false;
  return true;
}

// True only when the segment's tag and its first element both match, as in LOC+147.
template <size_t N, size_t M>
[[gnu::always_inline]] inline bool Is(const EdiSegment& segment, const char (&tag)[N], const char (&qualifier)[M]) {
  return Is(segment.Tag(), tag) && Is(segment.At(1), qualifier);
}

// Compares as text, not as a number: "1" and "00" are on, while "0", "" and "-1" are off.
bool OptionOn(const std::string& value) { return value > "0"; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Temperatures outside what a reefer can hold were written in tenths.
int TenthsToDegrees(int t) { return (t < -99 || t > 999) ? t / 10 : t; }

// Integer division truncates towards zero: 0 °F gives -160 / 9 = -17 and 41 °F gives 5.
int FahrenheitToCelsius(int t) { return (t - 32) * 5 / 9; }

int CapAt(int value, int limit) { return value > limit ? limit : value; }

}  // namespace

// Dump/Load and Dump All exclude each other: switching one on switches the other off, and
// switching one off leaves the other unchanged.
void SetDumpLoad(EdiImportOptions& options, bool on) {
  options.DumpLoad = on;
  if (on) options.DumpAll = false;
}

void SetDumpAll(EdiImportOptions& options, bool on) {
  options.DumpAll = on;
  if (on) options.DumpLoad = false;
}

std::string EdiDateText(std::string_view value, std::string_view format) {
  // Time-only formats (first digit 4) turn HHMM into "HH:MM" and ignore the rest of the value.
  if (!format.empty() && format[0] == '4') return Columns(value, 1, 2) + ":" + Columns(value, 3, 4);
  // Formats 102, 203, 204 and 303 carry the century; the others do not.
  const bool century = Is(format, "102") || Is(format, "204") || (format.size() >= 3 && format[2] == '3');
  std::string text;
  int next = 1;
  if (century) {
    text = Columns(value, 1, 4);
    next = 5;
  } else {
    // A two-digit year is taken as a year of the 2000s.
    text = "20" + Columns(value, 1, 2);
    next = 3;
  }
  text += "/" + Columns(value, next, next + 1) + "/" + Columns(value, next + 2, next + 3);
  // Formats beginning with 2 or 3 carry hours and minutes after the day, so format 203 gives
  // "YYYY/MM/DD HH:MM".
  if (!format.empty() && (format[0] == '2' || format[0] == '3'))
    text += " " + Columns(value, next + 4, next + 5) + ":" + Columns(value, next + 6, next + 7);
  return text;
}

// Drops blanks and control characters and puts one space before the first digit when letters come
// before it, so "ABCU1234567" becomes "ABCU 1234567".
std::string NormaliseContainerNumber(std::string_view text, bool sevenDigits) {
  std::string number;
  bool digitSeen = false;
  for (char c : text) {
    if (static_cast<unsigned char>(c) <= ' ') continue;
    if (IsDigit(c) && !digitSeen) {
      digitSeen = true;
      if (!number.empty()) number += ' ';
    }
    number += c;
  }
  // With seven digits wanted, an overlong number loses its sixth character when that is a zero or
  // a blank: "ABCU 01234567" (13 characters) becomes "ABCU 1234567".
  if (sevenDigits && number.size() > 12 && (number[5] == '0' || number[5] == ' ')) number.erase(5, 1);
  return number;
}

bool IsVerifiedWeight(const std::string& weightKind) {
  // A weight kind is "VGM" alone, or "VGM:" followed by the responsible party, as
  // VerifiedWeightKind builds it.
  return weightKind == "VGM" || weightKind.starts_with("VGM:");
}

std::string VerifiedWeightParty(const std::string& weightKind) {
  return weightKind.starts_with("VGM:") ? weightKind.substr(4) : std::string();
}

// A blank party gives plain "VGM". Otherwise "A|B" gives "VGM:A B", so that the text cannot split
// a column of the condition file.
std::string VerifiedWeightKind(const std::string& party) {
  std::string kind = "VGM";
  const std::string name = Trim(party);
  if (name.empty()) return kind;
  kind += ":";
  // The condition file separates its columns with "|".
  for (char c : name) kind += c == '|' ? ' ' : c;
  return kind;
}

EdiImport::EdiImport(PlanContext& ctx, BaseData& base) : ctx_(ctx), plan_(ctx.plan), base_(base) {}

// Scans the whole interchange once without changing the plan. It counts EQD segments and unit
// starts and compares each UNT's stated count with the segments actually read. It refuses only
// empty input or input without any UNB or UNH.
EdiInterchangeCheck CheckInterchange(std::string_view bytes) {
  EdiInterchangeCheck check;
  if (IsBlankContent(bytes)) {
    check.refusal = "is empty, not an EDIFACT interchange";
    return check;
  }
  EdiSegmentReader reader(bytes);
  EdiSegment segment;
  bool serviceSegment = false;
  bool interchangeOpen = false;  // UNB read, its UNZ not yet
  bool coprar = false;
  int inMessage = 0;  // segments since UNH, UNH counted; 0 outside a message
  std::string reference;
  while (reader.Next(segment)) {
    const std::string& tag = segment.Tag();
    if (Is(tag, "UNB") || Is(tag, "UNH")) serviceSegment = true;
    if (Is(tag, "UNB")) interchangeOpen = true;
    if (Is(tag, "UNZ")) interchangeOpen = false;
    if (Is(tag, "UNH")) {
      inMessage = 0;
      reference = segment.At(1);
      // In a COPRAR every EQD begins a unit, so each EQD also counts as a unit start below.
      coprar = segment.At(2).rfind("COPR", 0) == 0;
    }
    // The count includes both UNH and UNT, because UNT is counted before it is checked: UNH, BGM,
    // UNT gives 3, as the UNT should state.
    if (Is(tag, "UNH") || inMessage > 0) ++inMessage;
    if (Is(tag, "EQD")) ++check.equipment;
    if (Is(segment, "LOC", "147") || (coprar && Is(tag, "EQD"))) ++check.unitStarts;
    if (Is(tag, "UNT") && inMessage > 0) {
      const std::string& stated = segment.At(1);
      if (!IsNumberText(stated) || ParseInt(stated) != inMessage)
        check.countWarnings.push_back("message " + reference + ": its UNT counts " +
                                      (stated.empty() ? std::string("no") : stated) + " segments, it has " +
                                      std::to_string(inMessage));
      inMessage = 0;
    }
  }
  // At most one of these two warnings is given, and a message left open takes precedence over a
  // missing UNZ.
  if (inMessage > 0)
    check.countWarnings.push_back("message " + reference + " has no UNT: the file ends inside it, it may be cut off");
  else if (interchangeOpen)
    check.countWarnings.push_back("the interchange has no UNZ: the file may be cut off");
  if (!serviceSegment) check.refusal = "not an EDIFACT interchange (no UNB or UNH segment)";
  return check;
}

// opened_ is cleared first, so a file that fails to read or is refused leaves Run returning false.
bool EdiImport::Open(const std::filesystem::path& file) {
  std::string bytes;
  opened_ = false;
  if (!ReadEdiFile(file, bytes, ctx_.host)) return false;
  const EdiInterchangeCheck check = CheckInterchange(bytes);
  std::string refusal = check.refusal;
  // Units are there, but none begins where a unit begins: the import would
  // read none of them.
  if (refusal.empty() && check.equipment > 0 && check.unitStarts == 0)
    refusal = "no unit can be read: its " + std::to_string(check.equipment) +
              " EQD segments stand without a stowage position (LOC+147) to begin a unit";
  if (!refusal.empty()) {
    ctx_.host.ReportError(file.string() + ": " + refusal);
    return false;
  }
  // Count mismatches only warn; the bytes are still imported.
  for (const std::string& warning : check.countWarnings)
    ctx_.host.ReportWarning(file.string() + ": " + warning + "; the message is read as it is");
  OpenBytes(std::move(bytes));
  return true;
}

// Options are rebuilt from the plan settings on each open, so options must be set after Open and
// before Run. Each UNH read in pass 0 also switches Dump/Load on.
void EdiImport::OpenBytes(std::string bytes) {
  bytes_ = std::move(bytes);
  opened_ = true;
  Header = EdiHeader{};
  Options = EdiImportOptions{};
  Options.ClearWeights = OptionOn(plan_.Settings[SettingsIx::MovinsClearWeights]);
  Options.SevenDigits = OptionOn(plan_.Settings[SettingsIx::EdiSevenDigits]);
  defaultOperator_.clear();
  substitutions_.clear();
  BusyCursor busy(ctx_.host);
  ReadInterchange(0);
}

// Columns 3 to 5 of the five-character location, such as "RTM" from "NLRTM": the port without its
// country.
std::string EdiImport::ThisPort3() const { return Columns(Options.ThisPort, 3, 5); }

// The first segment that belongs to a unit: LOC+147 for every kind, HAN for MOVINS and EQD for
// COPRAR.
bool EdiImport::IsBodyStart() const {
  if (Is(seg_, "LOC", "147")) return true;
  if (Header.Kind == EdiMessageKind::Movins && Is(seg_.Tag(), "HAN")) return true;
  return Header.Kind == EdiMessageKind::Coprar && Is(seg_.Tag(), "EQD");
}

// Pass 0 feeds the segments before the body to HeaderSegment and returns at the first body
// segment. Passes 1 and 2 skip those segments and give each segment from there on to BodySegment,
// including later UNH and UNT segments.
void EdiImport::ReadInterchange(int pass) {
  EdiSegmentReader reader(bytes_);
  pending_ = -9;
  Loaded = 0;
  // The first emptyHand after this point clears the hand record.
  handMayHoldUnit_ = true;
  bool body = false;
  while (reader.Next(seg_)) {
    if (!body) body = IsBodyStart();
    if (!body) {
      if (pass == 0) HeaderSegment();
      continue;
    }
    if (pass == 0) return;
    BodySegment(pass);
  }
  // A file cut off after its last unit (no UNT, no UNZ) still has that unit.
  if (pending_ != -9 && (pass == 2 || (pass == 1 && Is(handling_, "***")))) {
    CompleteUnit(pass);
    if (pass == 2 && UnitDone) UnitDone();
  }
  pending_ = -9;
}

// ---------------------------------------------------------------------------
// Header pass

void EdiImport::HeaderSegment() {
  const std::string& tag = seg_.Tag();
  const std::string& qualifier = seg_.At(1);
  if (Is(tag, "UNB")) {
    Header.Sender = seg_.At(2);
    Header.Recipient = seg_.At(3);
    Header.Carrier = seg_.At(10);
  } else if (Is(tag, "UNH")) {
    Header.MessageType = seg_.At(2);
    Header.Caption = "Import " + Header.MessageType;
    // Only the first four characters decide the kind, and any type other than MOVI or COPR is read
    // as a BAPLIE.
    const std::string kind = Header.MessageType.substr(0, 4);
    Header.Kind = Is(kind, "MOVI")   ? EdiMessageKind::Movins
                  : Is(kind, "COPR") ? EdiMessageKind::Coprar
                                   : EdiMessageKind::Baplie;
    const std::string& version = seg_.At(2, 4);
    // The association code gives the SMDG version. Without a known code the version is "2.0".
    Header.Version = version == "SMDG15" ? "1.5" : version == "SMDG22" ? "2.2" : "2.0";
    // BAPLIE 3 names itself by its directory (D.13A for 3.0, D.13B for
    // 3.1) and, where the sender fills the association code, by SMDG30 or
    // SMDG31 (SMDG311 for 3.1.1).
    const std::string& release = seg_.At(2, 2);
    if (version == "SMDG30" || (release == "13A" && !version.starts_with("SMDG3"))) Header.Version = "3.0";
    // SMDG311 starts with SMDG31 and is therefore read as 3.1.
    if (version.starts_with("SMDG31") || (release == "13B" && !version.starts_with("SMDG3"))) Header.Version = "3.1";
    // Outside MOVINS, handling is "LOA", so pass 1 skips the body (see BodySegment) and pass 2
    // reads it. A MOVINS takes its handling from each HAN segment.
    if (Header.Kind != EdiMessageKind::Movins) handling_ = "LOA";
    SetDumpLoad(Options, true);
  } else if (Is(tag, "BGM")) {
    const std::string& code = seg_.At(3);
    // Any code not listed here, including a missing one, counts as an original message.
    Header.Function = Is(code, "2")    ? EdiFunction::Add
                      : Is(code, "4")  ? EdiFunction::Change
                      : Is(code, "5")  ? EdiFunction::Replace
                      : Is(code, "3")  ? EdiFunction::Delete
                      : Is(code, "22") ? EdiFunction::Final
                                     : EdiFunction::Original;
  } else if (Is(tag, "LOC") && (Is(qualifier, "5") || Is(qualifier, "9") || Is(qualifier, "11"))) {
    // Padded to five characters with "X", so ThisPort3 always has columns 3 to 5 to cut.
    Header.Departure = Pad(seg_.At(2), 5, true, "X");
    Options.ThisPort = Header.Departure;
  } else if (Is(tag, "LOC") && Is(qualifier, "61")) {
    Header.NextPort = seg_.At(2);
  } else if (Is(tag, "RFF") && Is(qualifier, "VON")) {
    Header.LoadingVoy = seg_.At(1, 1);
  } else if (Is(tag, "RFF") && Is(qualifier, "VM")) {
    Header.VesselCode = seg_.At(1, 1);
  } else if (Is(tag, "TDT")) {
    Header.DischargingVoy = seg_.At(2);
    // Version 1.5 places the vessel identification in element 4 and the carrier in element 6.
    // Later versions use elements 8 and 5.
    if (Is(Header.Version, "1.5")) {
      Header.VesselName = seg_.At(4, 3);
      if (Is(seg_.At(4, 1), "103")) Header.VesselCode = seg_.At(4);
      Header.Carrier = seg_.At(6);
    } else {
      Header.VesselName = seg_.At(8, 3);
      if (Is(seg_.At(8, 1), "103") || Is(seg_.At(8, 1), "146")) Header.VesselCode = seg_.At(8);
      Header.Carrier = seg_.At(5);
    }
    // A later NAD+CF header segment replaces this default operator.
    defaultOperator_ = Header.Carrier;
  } else if (Is(tag, "DTM")) {
    const std::string text = EdiDateText(seg_.At(1, 1), seg_.At(1, 2));
    // With qualifier 132, a MOVINS puts the first date in ArrivalDate and each later one in
    // NextPortArrival. Other kinds fill ArrivalDate only while it is empty, and a BAPLIE also
    // copies each 132 date to NextPortArrival.
    if (Is(qualifier, "178")) {
      Header.ArrivalDate = text;
    } else if (Is(qualifier, "132")) {
      if (Header.Kind == EdiMessageKind::Movins) {
        (Header.ArrivalDate.empty() ? Header.ArrivalDate : Header.NextPortArrival) = text;
      } else {
        if (Header.ArrivalDate.empty()) Header.ArrivalDate = text;
        if (Header.Kind == EdiMessageKind::Baplie) Header.NextPortArrival = text;
      }
    } else if (Is(qualifier, "136") || Is(qualifier, "133") || Is(qualifier, "186")) {
      Header.DepartureDate = text;
    }
  } else if (Is(tag, "NAD") && Is(qualifier, "CF")) {
    defaultOperator_ = seg_.At(2);
  }
}

// ---------------------------------------------------------------------------
// Body passes

void EdiImport::BodySegment(int pass) {
  const std::string& tag = seg_.Tag();
  const bool movins = Header.Kind == EdiMessageKind::Movins;
  const bool coprar = Header.Kind == EdiMessageKind::Coprar;
  // A MOVINS HAN sets the handling for the units that follow. It neither ends nor starts a unit.
  if (movins && Is(tag, "HAN")) {
    handling_ = seg_.At(1);
    return;
  }
  // A unit's segments run until the next unit start or the end of its message. Here the unit read
  // so far is completed: in pass 2 always, and in pass 1 only under the "***" handling that Run
  // sets for the BAPLIE Dump/Load pre-pass.
  const bool boundary = Is(seg_, "LOC", "147") || Is(tag, "UNT") || Is(tag, "UNZ") || (coprar && Is(tag, "EQD"));
  if (boundary) {
    if (pending_ != -9 && (pass == 2 || (pass == 1 && Is(handling_, "***")))) {
      CompleteUnit(pass);
      if (pass == 2 && UnitDone) UnitDone();
    }
    pending_ = -9;
  }
  // Pass 1 ignores what is loaded and pass 2 ignores what is discharged, so each handling section
  // is acted on in one pass only.
  if (pass == 1 && Is(handling_, "LOA")) return;
  if (pass == 2 && Is(handling_, "DIS")) return;
  if (NewPosition(pass)) return;
  FieldSegment();
}

// The segments that start a unit or say where it goes. True when the
// segment is done with.
bool EdiImport::NewPosition(int pass) {
  // Handles LOC+147, a COPRAR EQD, and, in a MOVINS restow or shift section, an RFF+DSI that gives
  // a unit under way its new cell.
  const bool movins = Header.Kind == EdiMessageKind::Movins;
  const bool coprar = Header.Kind == EdiMessageKind::Coprar;
  const bool loc147 = Is(seg_, "LOC", "147");
  const bool equipment = coprar && Is(seg_.Tag(), "EQD");
  const bool newCell =
      movins && (Is(handling_, "RES") || Is(handling_, "SHI")) && pending_ != -9 && Is(seg_, "RFF", "DSI");
  if (!loc147 && !equipment && !newCell) return false;

  // Only a real unit start clears the per-unit state. An RFF+DSI keeps the unit read so far and
  // only moves it.
  if (loc147 || equipment) {
    ClearRecord(unit_);
    temperatureSeen_ = false;
    temperatureUnit_.clear();
    attached_ = 0;
    rawPosition_.clear();
    equipmentRead_ = 0;
    vgmRead_ = false;
    vgmParty_.clear();
    attachedWeight_ = 0;
    attachedVgm_ = false;
  }
  // In pass 1 an RFF+DSI does not reread the position, so pending_ still names the unit's old
  // cell.
  if (loc147 || (newCell && pass == 2)) ReadPosition(loc147 ? seg_.At(2) : seg_.At(1, 1));
  // In a MOVINS pass 1, the old cell of a restowed or shifted unit and the cell of a discharged
  // unit are emptied before pass 2 places anything.
  if (movins && pass == 1 && (newCell || Is(handling_, "DIS"))) {
    RemoveQuietly(pending_);
    return true;
  }
  if (newCell) unit_.RESTOW = 1;
  if (pending_ >= 0) unit_.POSITION = plan_.Cells[static_cast<size_t>(pending_)].CELL;
  // The EQD must still reach FieldSegment, which reads the equipment number and type.
  if (equipment) {
    pending_ = -1;
    return false;  // the EQD rule reads the unit's equipment
  }
  return true;
}

// Sets pending_ to the cell of the position text, or to a negative value when no cell is found. It
// also sets the unit's default size and type.
void EdiImport::ReadPosition(const std::string& text) {
  const std::string trimmed = StripBlanks(text);
  // A COPRAR position is kept only as text (pending_ -8) and is not looked up on board.
  if (Header.Kind == EdiMessageKind::Coprar) {
    rawPosition_ = trimmed;
    pending_ = -8;
    return;
  }
  // The total count of bay, row and tier characters, and at least 1 for a plan without them.
  const int length = std::max(plan_.BayLen + plan_.RowLen + plan_.TierLen, 1);
  if (trimmed.empty()) {
    // A slot without a position: nothing to look for on board.
    rawPosition_.clear();
    pending_ = -1;
    return;
  }
  std::string position = Pad(trimmed, length, true, "0");
  position = TranslateBayCode(plan_, position, false);
  // After the bay-code translation, only the last `length` characters are kept.
  if (static_cast<int>(position.size()) > length)
    position = position.substr(position.size() - static_cast<size_t>(length));
  rawPosition_ = position;
  const int bay = BayOf(plan_, position);
  // An even bay holds a 40' unit, which is looked up in the odd bay before it: bay 6 is stored as
  // bay 5 with size "40".
  if (bay > 0 && bay % 2 == 0) {
    position = MakePosition(plan_, bay - 1, RowOf(plan_, position), TierOf(plan_, position));
    unit_.SIZ = "40";
  } else {
    unit_.SIZ = "20";
  }
  // "DV" stands until the EQD's ISO code gives another type.
  unit_.TYP = "DV";
  // A negative result means no cell matches the position. Such a unit is later put to the quay
  // with its raw position.
  pending_ = FindCell(position);
  // The unit is moved into this cell's record once its segments are read:
  // fetch the record meanwhile, a data set being larger than the caches.
  if (pending_ >= 0) PrefetchRecord(plan_.Cur()[static_cast<size_t>(pending_)]);
}

// Run sets cellIndex_ only for passes 1 and 2. Otherwise the plan is searched by position.
int EdiImport::FindCell(const std::string& position) const {
  if (cellIndex_ == nullptr) return FindCellByPosition(plan_, position);
  return cellIndex_->FindName(position);
}

void EdiImport::FieldSegment() {
  const std::string& tag = seg_.Tag();
  const std::string& qualifier = seg_.At(1);
  const bool coprar = Header.Kind == EdiMessageKind::Coprar;
  // BAPLIE 3 rules run first, and their segments fall through to the rules below when
  // Version3Field returns false.
  if (Version3() && Version3Field()) return;

  if (Is(tag, "RFF")) {
    if (Is(qualifier, "BN")) {
      unit_.BOOKING = seg_.At(1, 1);
    } else if (Is(qualifier, "ET")) {
      // Columns 2 to 7 of the reference become the number after "ET:", and FL3 is set. An EQD read
      // afterwards clears FL3 again.
      unit_.CONTAINER = "ET:" + Columns(seg_.At(1, 1), 2, 7);
      unit_.FL3 = 1;
    }
  } else if (Is(tag, "MEA")) {
    if (Is(qualifier, "VGM") || Is(qualifier, "WT") || Is(qualifier, "AAE") || Is(seg_.At(2), "AET")) {
      const std::string& text = seg_.At(3, 1);
      // A measurement without a value says nothing; it must not wipe out a
      // weight read before it.
      if (Trim(text).empty()) return;
      double value = ParseReal(text);
      // Dividing (not multiplying by 0.001) keeps 26900 kg at 26.9 t, as written.
      if (!Is(seg_.At(3), "TNE") && !(value > 1 && value < 100)) value /= 1000;
      unit_.WEIGHT = value;
      if (Is(qualifier, "VGM") || Is(seg_.At(2), "VGM")) unit_.WEIGHT_KIND = "VGM";
    }
  } else if (Is(tag, "LOC")) {
    if (Is(qualifier, "9") || Is(qualifier, "6")) {
      // Loading, discharge and origin ports are strict, so unknown codes go through the code table
      // and, when needed, the planner. Other LOC qualifiers are loose and add the port to the
      // plan.
      unit_.POL = Port(seg_, true);
    } else if (Is(qualifier, "11") || Is(qualifier, "12")) {
      unit_.POD = Port(seg_, true);
    } else if (Is(qualifier, "76") || Is(qualifier, "80")) {
      unit_.FRM = Port(seg_, true);
    } else if (Is(qualifier, "5") && coprar && unit_.NOTE_ZZZ.starts_with("PRE")) {
      unit_.FRM = Port(seg_, true);
      unit_.NOTE_ZZZ.clear();
    } else if (Is(qualifier, "83") || Is(qualifier, "7") || Is(qualifier, "65") || Is(qualifier, "170")) {
      unit_.PRS = Port(seg_, false);
    }
  } else if (Is(tag, "TDT")) {
    if (coprar && Is(qualifier, "10") && Is(seg_.At(3), "1"))
      unit_.NOTE_ZZZ = "PRECARRIAGE " + seg_.At(8, 3) + " " + seg_.At(2);
  } else if (Is(tag, "NAD")) {
    unit_.OPERATOR = base_.TranslateCode(seg_.At(2), "O");
  } else if (Is(tag, "DGS")) {
    ReadDgs();
  } else if (Is(tag, "TMP")) {
    ReadTemperature(false);
  } else if (Is(tag, "RNG")) {
    ReadTemperature(true);
  } else if (Is(tag, "DIM")) {
    ReadDimensions();
  } else if (Is(tag, "FTX")) {
    const std::string& text = seg_.At(4);
    // The export writes every note of two characters or more: shorter
    // texts are the only ones taken for noise.
    if (Trim(text).size() < 2) return;
    if (Is(qualifier, "AAA")) {
      unit_.NOTE_AAA = text;
    } else if (Is(qualifier, "CLR")) {
      unit_.NOTE_CLR = text;
    } else if (Is(qualifier, "HAN")) {
      unit_.NOTE_HAN = text;
    } else {
      // Notes with other qualifiers pile up, each followed by a space.
      unit_.NOTE_ZZZ += text + " ";
    }
  } else if (Is(tag, "EQD")) {
    unit_.FL3 = 0;
    // For a BB qualifier only the number is taken: no size, ISO or empty flag.
    if (Is(qualifier, "BB")) {
      unit_.TYP = "BB";
      unit_.CONTAINER = seg_.At(2);
      return;
    }
    unit_.MTY = Is(Trim(seg_.At(6)), "4") ? 1 : 0;
    if (Is(qualifier, "TE")) unit_.TYP = "TE";
    if (Is(qualifier, "ZZZ")) unit_.TYP = "ZZ";
    if (Is(qualifier, "CN")) {
      unit_.CONTAINER = NormaliseContainerNumber(seg_.At(2), Options.SevenDigits);
      unit_.ISO = seg_.At(3);
      // An ISO code of "XX" marks both the type and the origin as unknown.
      if (Is(unit_.ISO, "XX")) {
        unit_.TYP = "??";
        unit_.FRM = "???";
      }
      unit_.HEIGHT = BaseData::IsoHeight(unit_.ISO);
      const std::string sizeType = base_.IsoSizeType(unit_.ISO);
      // A size-type entry of the form "20DV" gives size "20" from columns 1 to 2 and type "DV"
      // from columns 3 to 4, and it replaces the size taken from the bay.
      if (!sizeType.empty()) {
        unit_.TYP = Columns(sizeType, 3, 4);
        unit_.SIZ = Columns(sizeType, 1, 2);
      }
      // A MOVINS keeps the size and type drawn from the ISO code but not the code itself.
      if (Header.Kind == EdiMessageKind::Movins) unit_.ISO.clear();
    }
  } else if (Is(tag, "EQA") && Is(qualifier, "CN")) {
    // Attached numbers go into EQA slots 0 to 4, and only once the unit has its own number.
    if (unit_.CONTAINER.empty() || attached_ > 4) return;
    std::string& slot = unit_.EQA[static_cast<size_t>(attached_)];
    slot = NormaliseContainerNumber(seg_.At(2), Options.SevenDigits);
    // A number equal to the unit's own is cleared, and its slot is reused because attached_ does
    // not advance.
    if (slot == unit_.CONTAINER)
      slot.clear();
    else if (!slot.empty())
      ++attached_;
  }
}

namespace {

// Tonnes of a BAPLIE 3 measurement, whose unit is always named.
double Tonnes(double value, const std::string& unit) {
  if (unit == "TNE") return value;
  if (unit == "KGM") return value / 1000;
  // Pounds are converted at 0.45359237 kg each, so 1000 LBR gives about 0.454 t.
  if (unit == "LBR") return value * 0.45359237 / 1000;
  // Another unit: the guess of the older versions.
  return value > 1 && value < 100 ? value : value / 1000;
}

}  // namespace

// The segments a BAPLIE 3 reads otherwise than the older versions. True
// when the segment is done with.
bool EdiImport::Version3Field() {
  const std::string& tag = seg_.Tag();
  const std::string& qualifier = seg_.At(1);
  // The first EQD at a location, or one read before the unit has a number, falls through to the
  // ordinary EQD rule. Each later EQD becomes an attached unit.
  if (tag == "EQD") {
    ++equipmentRead_;
    if (equipmentRead_ == 1 || unit_.CONTAINER.empty()) return false;
    // More equipment at one location (flat racks stowed as one): the
    // others ride along with the first, their weights added to its weight.
    attachedWeight_ = 0;
    attachedVgm_ = false;
    if (attached_ < kEqaSlots) {
      const std::string number = NormaliseContainerNumber(seg_.At(2), Options.SevenDigits);
      if (!number.empty() && number != unit_.CONTAINER) unit_.EQA[static_cast<size_t>(attached_++)] = number;
    }
    return true;
  }
  // A bundle member counts as equipment, so the location is not taken for an empty slot, and the
  // ordinary RFF+ET rule still reads its number.
  if (tag == "RFF" && qualifier == "ET") {
    ++equipmentRead_;  // a bundle member stands at the location
    return false;
  }
  if (tag == "MEA") {
    // The VGM is the weight the planner must use; a gross weight only
    // stands until a VGM is read, and a tare or a volume is no weight
    // of the unit at all.
    const std::string& what = seg_.At(2);
    const bool vgm = what == "VGM" || qualifier == "VGM";
    const bool gross = !vgm && (qualifier == "WT" || what == "AET" || what == "G" || what == "WT" ||
                                (qualifier == "AAE" && what.empty()));
    const std::string& text = seg_.At(3, 1);
    if ((!vgm && !gross) || Trim(text).empty()) return true;
    const double tonnes = Tonnes(ParseReal(text), seg_.At(3));
    // An attached unit's weight replaces its own earlier share of the sum. With a main weight of
    // 20, a gross weight of 3 gives 23, and a VGM of 3.2 then gives 23.2. Gross weights read after
    // that VGM are ignored.
    if (equipmentRead_ > 1) {
      if (vgm || !attachedVgm_) {
        unit_.WEIGHT += tonnes - attachedWeight_;
        attachedWeight_ = tonnes;
        attachedVgm_ = attachedVgm_ || vgm;
      }
    } else if (vgm || !vgmRead_) {
      unit_.WEIGHT = tonnes;
      vgmRead_ = vgmRead_ || vgm;
    }
    return true;
  }
  if (tag == "NAD") {
    if (qualifier == "CF" || qualifier == "CA") {
      // Only the first equipment's carrier sets the operator, and NAD segments with other
      // qualifiers are consumed unread.
      if (equipmentRead_ <= 1) unit_.OPERATOR = base_.TranslateCode(seg_.At(2), "O");
    } else if (qualifier == "SPC" || (qualifier == "AM" && vgmParty_.empty())) {
      // The party responsible for the VGM, by name or else by its code.
      vgmParty_ = Trim(seg_.At(4)).empty() ? seg_.At(2) : seg_.At(4);
    }
    return true;
  }
  if (tag == "LOC" && qualifier == "13") {
    // The port of transhipment, where no place of delivery names the
    // further port.
    if (unit_.PRS.empty()) unit_.PRS = Port(seg_, false);
    return true;
  }
  if (tag == "HAN") {
    std::string text = Trim(seg_.At(1));
    const std::string description = Trim(seg_.At(1, 3));
    // The handling code and its description are joined with a space, and each HAN adds to the
    // notes already read.
    if (!description.empty()) text += (text.empty() ? "" : " ") + description;
    if (!text.empty()) unit_.NOTE_HAN += (unit_.NOTE_HAN.empty() ? "" : " ") + text;
    return true;
  }
  return false;
}

void EdiImport::ReadDgs() {
  std::string imoClass = Trim(seg_.At(2));
  // Every class beginning with 3 is kept as plain "3".
  if (imoClass.starts_with("3")) imoClass = "3";
  const std::string un = Trim(seg_.At(3));
  if (imoClass.empty() && un.empty()) return;
  // Counts the filled class and UN pairs up to the first pair where both are empty.
  int count = 0;
  while (count < kImoSlots &&
         !(unit_.IMO[static_cast<size_t>(count)].empty() && unit_.UN[static_cast<size_t>(count)].empty()))
    ++count;
  // A pair already stored is not added again, and "9999" does not replace a specific UN number. A
  // stored "9999" is replaced in place by the specific number.
  for (int i = 0; i < count; ++i) {
    const std::string& storedClass = unit_.IMO[static_cast<size_t>(i)];
    std::string& storedUn = unit_.UN[static_cast<size_t>(i)];
    if (storedClass != imoClass) continue;
    if (storedUn == un || Is(un, "9999")) return;
    if (Is(storedUn, "9999")) {
      storedUn = un;
      return;
    }
  }
  // When every slot is taken, the last slot is overwritten.
  const int slot = std::min(count, kImoSlots - 1);
  unit_.IMO[static_cast<size_t>(slot)] = imoClass;
  unit_.UN[static_cast<size_t>(slot)] = un;
  // Only the first dangerous-goods entry, and only for a non-reefer type, writes its flash point
  // into TEMP: 140 with FAH becomes 60.
  if (count == 0 && !Trim(seg_.At(4)).empty() && !IsReeferType(plan_, unit_)) {
    int flashPoint = ParseInt(seg_.At(4));
    if (Is(seg_.At(4, 1), "FAH")) flashPoint = FahrenheitToCelsius(flashPoint);
    unit_.TEMP = flashPoint;
  }
}

void EdiImport::ReadTemperature(bool range) {
  if (range) {
    temperatureUnit_ = seg_.At(2);
    const int minimum = ParseInt(seg_.At(2, 1));
    const int maximum = ParseInt(seg_.At(2, 2));
    // A range of 0 to 0 after a set temperature keeps that temperature as both bounds.
    if (minimum == 0 && maximum == 0 && temperatureSeen_ && unit_.TEMP != 0) {
      unit_.TEMP_2 = unit_.TEMP;
    } else {
      unit_.TEMP = minimum;
      unit_.TEMP_2 = maximum;
    }
  } else {
    temperatureUnit_ = seg_.At(2, 1);
    unit_.TEMP = unit_.TEMP_2 = ParseInt(seg_.At(2));
  }
  temperatureSeen_ = true;
  // Fahrenheit is converted first and scaling from tenths follows, so both steps act on the same
  // reading.
  if (Is(temperatureUnit_, "FAH")) {
    unit_.TEMP = FahrenheitToCelsius(unit_.TEMP);
    unit_.TEMP_2 = FahrenheitToCelsius(unit_.TEMP_2);
  }
  unit_.TEMP = TenthsToDegrees(unit_.TEMP);
  unit_.TEMP_2 = TenthsToDegrees(unit_.TEMP_2);
}

void EdiImport::ReadDimensions() {
  const std::string& qualifier = seg_.At(1);
  const int length = ParseInt(seg_.At(2, 1));
  const int width = ParseInt(seg_.At(2, 2));
  const int height = ParseInt(seg_.At(2, 3));
  // Lengths from qualifiers 5, 6, 9 and 1 add up in OL, while widths and heights replace the
  // previous value.
  if (Is(qualifier, "5") || Is(qualifier, "6")) {
    unit_.OL += length;
  } else if (Is(qualifier, "7")) {
    unit_.OWS = width;
  } else if (Is(qualifier, "8")) {
    unit_.OWP = width;
  } else if (Is(qualifier, "9") || Is(qualifier, "1")) {
    unit_.OH = height;
    unit_.OL += length;
    if (width > 0) {
      if (Is(qualifier, "1")) {
        unit_.OWP = width;
      } else {
        // A total width is split, with the odd unit going to OWP: 15 gives OWS 7 and OWP 8.
        unit_.OWS = width / 2;
        unit_.OWP = width - unit_.OWS;
      }
    }
  }
  // The caps apply after every DIM, so a summed length stays at 9999 at most.
  unit_.OWP = CapAt(unit_.OWP, 999);
  unit_.OWS = CapAt(unit_.OWS, 999);
  unit_.OH = CapAt(unit_.OH, 999);
  unit_.OL = CapAt(unit_.OL, 9999);
}

// ---------------------------------------------------------------------------
// Ports

std::string EdiImport::Port(const EdiSegment& segment, bool strict) {
  // Runs for every port segment of every unit: the code is cut up in place,
  // and the description is only built when the planner must be asked.
  const std::string_view code = TrimmedView(segment.At(2));
  if (code.empty()) return {};
  std::string_view country = "XX";
  std::string port(code);
  // Five or more characters give a country and a port: "NLRTM" gives "NL" and "RTM". Four
  // characters give their first three as the port. Shorter codes are the port itself, with country
  // "XX".
  if (code.size() >= 5) {
    country = code.substr(0, 2);
    port = code.substr(2, 3);
  } else if (code.size() == 4) {
    port = code.substr(0, 3);
  }
  if (strict) port = Trim(base_.TranslateCode(port, "P"));
  if (FindPort(plan_, port) >= 0) return port;
  // A loose port is returned even when unknown, and it is added to the plan only when its country
  // is given as something other than XX or ZZ.
  if (!strict) {
    if (!Is(country, "XX") && !Is(country, "ZZ")) AddOrUpdatePort(plan_, port, "", std::string(country), "", true);
    return port;
  }
  // The planner is asked once per unknown code. The answer is reused until kMaxPortSubstitutions
  // answers are stored, and after that every further unknown code is asked each time.
  for (const auto& [read, chosen] : substitutions_)
    if (read == port) return chosen;
  const std::string description = code.size() == 4 ? std::string(code) : segment.At(3);
  const std::string chosen =
      Trim(ctx_.host.AskNewPort(std::string(country), port, description, Columns(port, 1, 2)));
  if (static_cast<int>(substitutions_.size()) < kMaxPortSubstitutions)
    substitutions_.emplace_back(port, chosen);
  return chosen;
}

// ---------------------------------------------------------------------------
// Completing a unit

void EdiImport::RemoveQuietly(int cell) {
  // A negative cell (no cell) is ignored. RemoveToQuay is zeroed only for this removal and then
  // restored to its previous value.
  if (cell < 0) return;
  const std::uint8_t toQuay = plan_.RemoveToQuay;
  plan_.RemoveToQuay = 0;
  RemoveUnit(ctx_, cell);
  plan_.RemoveToQuay = toQuay;
}

// Whether the unit read already stands on board where the message puts it,
// so that a Dump/Load import may leave it alone.
bool EdiImport::StandsInPendingCell() const {
  // A unit without a cell counts as standing on board when its number, of at least six characters,
  // is found anywhere on the current plane.
  if (pending_ < 0) {
    return unit_.CONTAINER.size() >= 6 && FindUnitByNumber(plan_, unit_.CONTAINER, plan_.CurPlane) >= 0;
  }
  // A 40' unit named by its aft cell stands there too, as the covered copy.
  const StructDat& there = plan_.Cur()[static_cast<size_t>(pending_)];
  if (there.STATUS != 1 && there.STATUS != -1) return false;
  // An unnumbered unit matches only an unnumbered unit in the cell with the same loading and
  // discharge ports.
  if (unit_.CONTAINER.empty())
    return there.CONTAINER.empty() && there.POL == unit_.POL && there.POD == unit_.POD;
  if (there.CONTAINER == unit_.CONTAINER) return true;
  return std::find(there.EQA.begin(), there.EQA.end(), unit_.CONTAINER) != there.EQA.end();
}

// Refused counts every unit sent here, while notStored_ counts only those the quay also rejected.
void EdiImport::ToQuay(StructDat unit) {
  if (pending_ < 0) unit.POSITION = rawPosition_;
  if (!PutToQuay(plan_, unit)) ++notStored_;
  ++Refused;
}

void EdiImport::CompleteUnit(int pass) {
  const bool movins = Header.Kind == EdiMessageKind::Movins;
  const bool coprar = Header.Kind == EdiMessageKind::Coprar;
  const std::string here = ThisPort3();

  if (Version3()) {
    // A stowage location without equipment reports a slot (free, or taken
    // by a unit of the next slot): there is no unit to place.
    if (equipmentRead_ == 0) {
      if (pass == 2) ++EmptySlots;
      return;
    }
    if (vgmRead_) unit_.WEIGHT_KIND = VerifiedWeightKind(vgmParty_);
  }
  unit_.STATUS = 1;
  unit_.SELECTED = 1;
  // A reefer without a temperature segment gets 999 for both bounds.
  if (!temperatureSeen_ && IsReeferType(plan_, unit_)) unit_.TEMP = unit_.TEMP_2 = 999;
  if (coprar) {
    if (unit_.POL.empty()) unit_.POL = here;
    if (unit_.OPERATOR.empty()) unit_.OPERATOR = defaultOperator_;
  }

  bool merge = false;
  // A merge needs an empty-flagged unit (MTY 1) in the cell and a numbered newcomer with a
  // different number but the same ports and size. The newcomer then rides in the cell's first EQA
  // slot that is free.
  if (!coprar && pending_ >= 0) {
    const StructDat& there = plan_.Cur()[static_cast<size_t>(pending_)];
    merge = there.STATUS == 1 && there.MTY == 1 && unit_.CONTAINER.size() > 5 &&
            unit_.CONTAINER != there.CONTAINER && unit_.POL == there.POL && unit_.POD == there.POD &&
            unit_.SIZ == there.SIZ;
  }

  if (pass == 1) {
    // Pass 1 only clears room for the "***" pre-pass. Merges, units loaded at this port and units
    // without a cell are left for pass 2.
    if (!Is(handling_, "***") || merge || unit_.POL == here || pending_ < 0) return;
    const StructDat& there = plan_.Cur()[static_cast<size_t>(pending_)];
    // When the cell is empty or holds another unit, this number is removed wherever else it stands
    // (counted as Moved), and the cell is emptied so that pass 2 can place the unit.
    if (there.STATUS == 0 || (there.STATUS == 1 && there.CONTAINER != unit_.CONTAINER)) {
      const int elsewhere = FindUnitByNumber(plan_, unit_.CONTAINER, plan_.CurPlane);
      if (elsewhere >= 0) {
        RemoveQuietly(elsewhere);
        ++Moved;
      }
      // The cell is read again instead of reusing `there`, because the removal just above ran
      // first.
      if (plan_.Cur()[static_cast<size_t>(pending_)].STATUS == 1) RemoveQuietly(pending_);
    }
    return;
  }

  // Moved is the total over pass 1, so any move during the pre-pass lets every other-port unit
  // whose cell is now empty count as a restow.
  const bool restow = !movins && Options.DumpLoad && pending_ >= 0 && Moved > 0 &&
                      plan_.Cur()[static_cast<size_t>(pending_)].STATUS == 0 && unit_.POL != here;
  const bool take =
      coprar || movins || !Options.DumpLoad || unit_.POL == here || restow || !StandsInPendingCell();
  if (!take) return;  // it already stands where the message says

  // The weight as read is kept for the quay copy, because the ClearWeights rule below may zero it.
  const double weightRead = unit_.WEIGHT;
  if (restow) ++Restows;
  // The unit is placed from where it was read, moved into its cell. A
  // merge is put together in the hand, which ends empty either way.
  StructDat& hand = plan_.Cur()[static_cast<size_t>(plan_.UnitInHandIndex)];
  StructDat* unit = &unit_;
  // The hand takes a copy of the cell's unit, adds the newcomer's number and weight, and replaces
  // the cell's unit when placed. A cell whose EQA slots are all full gets no merge.
  if (merge && AttachedCount(plan_, pending_) < kEqaSlots) {
    const StructDat& there = plan_.Cur()[static_cast<size_t>(pending_)];
    handMayHoldUnit_ = true;
    CopyRecord(hand, there);
    hand.EQA[static_cast<size_t>(AttachedCount(plan_, pending_))] = unit_.CONTAINER;
    hand.WEIGHT += unit_.WEIGHT;
    RemoveQuietly(pending_);
    unit = &hand;
  } else if (restow) {
    unit_.RESTOW = 1;
  }
  if (movins && Options.ClearWeights && unit->RESTOW < 1 && unit->CONTAINER.empty()) unit->WEIGHT = 0;

  bool placed = false;
  // A COPRAR unit is never placed in a cell, so each one goes to the quay.
  if (!coprar && pending_ >= 0)
    placed = PlaceRecord(ctx_, pending_, *unit, movins ? kPlaceInteractive : kPlaceFromQuay);
  auto emptyHand = [&] {
    if (handMayHoldUnit_) ClearRecord(hand);
    handMayHoldUnit_ = false;
  };
  if (placed) {
    ++Loaded;
    emptyHand();
    return;
  }
  // A refused placement leaves the unit as it was. A COPRAR's unit stays
  // read: its header segments between two messages may look at it (LOC+5
  // after a pre-carriage TDT).
  StructDat work = coprar ? *unit : std::move(*unit);
  emptyHand();
  // A merged record keeps its summed weight, while any other unit goes to the quay with the weight
  // as read.
  if (!merge) work.WEIGHT = weightRead;
  ToQuay(std::move(work));
}

// ---------------------------------------------------------------------------
// The OK button

void EdiImport::Summarise(const std::string& text) {
  plan_.Messages[51] = text;
  Summaries.push_back(text);
  ctx_.host.ShowMessageNo(51);
}

bool EdiImport::Run() {
  if (!opened_) return false;
  BusyCursor busy(ctx_.host);
  const bool coprar = Header.Kind == EdiMessageKind::Coprar;
  // Recalculation stays off throughout the import, and the earlier value is restored after pass 2.
  const std::uint8_t noRecalc = plan_.NoRecalc;
  plan_.NoRecalc = 1;
  Summaries.clear();

  AskClearQuay(plan_, ctx_.host, Header.Caption);

  Refused = 0;
  Moved = 0;
  // The port is uppercased before ThisPort3 is compared with the units' ports.
  for (char& c : Options.ThisPort) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string here = ThisPort3();
  if (!coprar) {
    // The count is bounded by the hand's index, so the hand record is not selected when it lies
    // within the cells.
    const int cells = std::min({plan_.CellCount, plan_.UnitInHandIndex, kMaxCells});
    for (int i = 0; i < cells; ++i) plan_.Cur()[static_cast<size_t>(i)].SELECTED = 1;
    ctx_.SelectionStale = true;
    // Quay removal is off while this Dump All or Dump/Load clearing runs.
    const std::uint8_t toQuay = plan_.RemoveToQuay;
    plan_.RemoveToQuay = 0;
    if (Options.DumpAll) {
      ClearAllUnits(ctx_);
    } else if (Options.DumpLoad && !here.empty()) {
      ChangeUnitAttribute(ctx_, here, "", kChangePod, true);
      ChangeUnitAttribute(ctx_, here, "", kChangePol, true);
    }
    plan_.RemoveToQuay = toQuay;
  }

  // The cells as the bays hold them, the first of a name winning, as a
  // search of the bay would find them; the placements' partner and
  // neighbour look-ups take the same index.
  std::optional<CellIndexScope> cells;
  cells.emplace(plan_);
  // cellIndex_ is cleared before the scope ends, so that FindCell never reads an index already
  // gone.
  cellIndex_ = plan_.ActiveCellIndex;

  if (Header.Kind == EdiMessageKind::Movins) {
    plan_.VesHdr[VesHdrIx::Adp] = "P";
    ReadInterchange(1);
  } else if (Header.Kind == EdiMessageKind::Baplie && Options.DumpLoad) {
    // The BAPLIE Dump/Load pre-pass reads every unit as "***". Handling returns to "LOA" for pass
    // 2.
    handling_ = "***";
    ReadInterchange(1);
    handling_ = "LOA";
  }

  // Refused and Moved were reset before pass 1, because pass 2 reads the Moved count that pass 1
  // builds.
  Restows = 0;
  EmptySlots = 0;
  notStored_ = 0;
  ReadInterchange(2);
  cellIndex_ = nullptr;
  cells.reset();
  plan_.NoRecalc = noRecalc;
  if (notStored_ > 0)
    ctx_.host.ReportError("The quay is full: " + IntOrEmpty(notStored_) + " units of " +
                          (Header.MessageType.empty() ? std::string("the message") : Header.MessageType) +
                          " could not be put to the quay");

  if (Refused > 0) {
    // The summary's wording depends on the mode: configuration mode, COPRAR, or otherwise refused
    // units sent to the quay.
    const char* tail = plan_.ConfigMode != 0 ? " cells not created"
                       : coprar              ? " units to quay"
                                             : " units refused and put to quay";
    Summarise(IntOrEmpty(Refused) + tail);
  }
  if (Restows > 0) Summarise(IntOrEmpty(Restows) + " restows ");

  if (!coprar) {
    plan_.RedrawAll = 1;
    ctx_.MarkConditionModified(true);
  } else {
    ctx_.host.PlanChanged();
  }
  return true;
}
