#pragma once
// Where the table readers get the text of a table by its name ("Tables/SkinData", "Notes/x.txt").
// The resource kit's loader takes this role once it exists; until then the content folder serves.
#include <memory>
#include <optional>
#include <string>

class ITableTextSource {
 public:
  virtual ~ITableTextSource() = default;
  // The text of the name, ".txt" appended when missing; nothing when it is not loaded.
  virtual std::optional<std::string> LoadText(const std::string& name) const = 0;

  // The source in use: the content folder until another one is installed.
  static const ITableTextSource& Current();
  // Installs a source for the whole process (composition and tests); null restores the default.
  static void Use(std::unique_ptr<ITableTextSource> source);
};
