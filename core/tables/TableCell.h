#pragma once
// How one cell of a text table becomes a field value. The reader and the content lint both use
// these rules, so a table that lints clean is a table that parses.
//
// Accepted cell text, by field type (ws = space \t \n \v \f \r, ASCII digits only):
//   Int32    the integer form of eng::Culture ([ws] [+|-] digits [ws]); failing that, the float form
//            (so "7.0", "1e3" and "1,000" are read) when the value is integral within float
//            tolerance (|v - trunc(v)| < 1e-6 x |v|) and inside the Int32 range; the result is trunc(v)
//   Byte     the integer form, 0..255
//   Single   the float form of eng::Culture: [ws] [+|-] mantissa [(e|E) [+|-] digits] [ws], with a
//   Double   decimal point and commas as group separators ("1,5" is 15), or Infinity / NaN
//   Int32[]  parts split at ',' (empty parts kept, so "1,,2" and "1," fail), each in the integer form
//   enum     trimmed; text starting with a digit or sign is an Int32 in the integer form (any value,
//            member or not); otherwise member names, exact case, joined by ',' (each part trimmed),
//            OR-ed together
//   String   each "" becomes "; then, at 3 or more characters, a leading and a trailing " are removed
// Any other field type (Boolean, Single[]) takes no cell text at all.
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class TableCellKind { Enum, IntArray, Int32, Byte, Single, Double, String, Unsupported };

struct TableEnumMember {
  std::string_view name;
  int value;
};

namespace TableCell {

bool ToInt32(std::string_view cell, int& result);
bool ToByte(std::string_view cell, unsigned char& result);
bool ToSingle(std::string_view cell, float& result);
bool ToDouble(std::string_view cell, double& result);
bool ToIntArray(std::string_view cell, std::vector<int>& result);
bool ToEnum(std::string_view cell, std::span<const TableEnumMember> members, int& result);
std::string ToString(std::string_view cell);

// Each "" replaced by a single ".
std::string CollapseQuotes(std::string_view text);

}  // namespace TableCell
