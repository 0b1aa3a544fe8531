/*
 * Turns a table name into a path under the content folder and reads the whole file; a refused
 * name, a file that does not open and a read error each give nullopt.
 */
#include "core/tables/ContentTableTextSource.h"

#include <fstream>
#include <sstream>

#include "Debuger/GameLog.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Resources.h"

std::optional<std::string> ContentTableTextSource::LoadText(const std::string& name) const {
  std::string normalized, error;
  if (!eng::Resources::NormalizePath(name, normalized, error)) {
    GameLog::Error("table text '" + name + "' refused: " + error);
    return std::nullopt;
  }
  if (!normalized.ends_with(".txt")) normalized += ".txt";
  // Binary mode keeps line endings as the file has them.
  std::ifstream in(eng::Application::contentPath() / normalized, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}
