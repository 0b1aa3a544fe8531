/*
 * Holds the installed table text source for the whole process and answers with the content folder
 * while none is installed.
 */
#include "core/tables/ITableTextSource.h"

#include "core/tables/ContentTableTextSource.h"

namespace {

std::unique_ptr<ITableTextSource>& Installed() {
  static std::unique_ptr<ITableTextSource> source;
  return source;
}

}  // namespace

const ITableTextSource& ITableTextSource::Current() {
  static const ContentTableTextSource fallback;
  const auto& installed = Installed();
  return installed ? *installed : static_cast<const ITableTextSource&>(fallback);
}

// Destroys the previous source, so references obtained earlier from Current() must not be used
// afterwards.
void ITableTextSource::Use(std::unique_ptr<ITableTextSource> source) {
  Installed() = std::move(source);
}
