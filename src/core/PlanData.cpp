#include "core/PlanData.h"

#include <algorithm>

bool IsFreeRecord(const StructDat& record) {
  return record.STATUS == 0 && record.WEIGHT == 0 && record.FL3 == 0;
}

namespace {

#if defined(__GLIBCXX__) && defined(__x86_64__)
// A field added to StructDat must be added to ForEachText or ForEachNumber.
static_assert(sizeof(StructDat) == 1768, "ForEachText and ForEachNumber must name every field of StructDat");
#endif

}  // namespace

void ClearRecordTexts(StructDat& record) {
  ForEachText([](std::string& text) {
    if (!text.empty()) text.clear();
  }, record);
}

void ClearRecordNumbers(StructDat& record) {
  static const StructDat fresh;
  ForEachNumber([](auto& number, const auto& start) { number = start; }, record, fresh);
}

void ClearRecord(StructDat& record) {
  ClearRecordTexts(record);
  ClearRecordNumbers(record);
}

void CopyRecord(StructDat& to, const StructDat& from) {
  if (&to == &from) return;
  ForEachText([](std::string& text, const std::string& source) {
    if (!text.empty() || !source.empty()) text = source;
  }, to, from);
  ForEachNumber([](auto& number, const auto& source) { number = source; }, to, from);
}

void MoveRecord(StructDat& to, StructDat& from) {
  if (&to == &from) return;
  ForEachText([](std::string& text, std::string& source) {
    if (!text.empty() || !source.empty()) text = std::move(source);
  }, to, from);
  ForEachNumber([](auto& number, const auto& source) { number = source; }, to, from);
}

bool PlanData::InBatch() const {
  return std::any_of(BatchFlags.begin(), BatchFlags.end(), [](std::uint8_t f) { return f != 0; });
}

std::unique_ptr<PlanData> CreatePlanData() {
  // Every start value is a member initialiser; the object is too large for
  // the stack, so it only ever lives here, on the heap.
  return std::make_unique<PlanData>();
}
