/*
 * Checks the command line, the source folder and the chart settings in that order, and starts the
 * importer only when all three hold. Errors go to err, while the help text and the importer's
 * reports go to out.
 */
#include "charts/QuorImport.h"

#include <system_error>

#include "charts/ChartSettings.h"
#include "charts/ImportOptions.h"
#include "charts/MusicMaker.h"
#include "core/tables/ConfigState.h"
#include "engine/kernel/Application.h"

int RunQuorImport(const std::vector<std::string>& args, const std::filesystem::path& contentPath,
                  std::ostream& out, std::ostream& err) {
  const ParsedImportOptions parsed = ParseImportOptions(args);
  if (parsed.help) {
    out << ImportUsage();
    return MusicMaker::kExitOk;
  }
  if (!parsed.settings) {
    err << parsed.error << "\n" << ImportUsage();
    return kImportExitUsage;
  }
  const ImportSettings& settings = *parsed.settings;
  std::error_code ec;
  // With the error_code overload a missing path is no exception; it simply counts as no folder.
  if (!std::filesystem::is_directory(settings.sourceDir, ec)) {
    err << "quor-import: --source: '" << settings.sourceDir.string() << "' is not a folder\n";
    return kImportExitUsage;
  }

  // The generator's design values come from the shipped tables, as in the game.
  eng::Application::SetContentPath(contentPath);
  ConfigState::isConfigFinish = true;
  const ChartSettings chart = ChartSettings::FromTables();
  // Written as negated "greater than" tests so that NaN is refused too, which a test for <= 0
  // would let through.
  if (!(chart.speedA > 0) || !(chart.speedB > 0) || !(chart.defaultLength > 0)) {
    err << "quor-import: the note speeds (configuration 23, 24) or the tap tile's length (item 1101) are "
           "missing "
           "from the tables in '"
        << contentPath.string() << "'\n";
    return MusicMaker::kExitFailed;
  }
  return MusicMaker(settings, chart, out).ProcessMusic();
}
