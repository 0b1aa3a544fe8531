#pragma once
#include "tests/support/TempFolder.h"

namespace eng::test {
using quor::test::TempFolder;
}  // namespace eng::test
