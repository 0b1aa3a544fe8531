/*
 * Keeps one process-wide map from type name to its owned ComponentType and checks what goes into
 * it. FieldRegistry::Register asks FindExisting first, then fills a new type through AddField and
 * hands it to Adopt. Lookups by name or by live component read the same map, and nothing here
 * removes an entry, so the pointers handed out stay usable.
 */
#include "engine/kernel/Fields.h"

#include <algorithm>
#include <map>

#include "engine/kernel/Log.h"

namespace eng {
namespace {

// Keys a component object in a template already uses for itself.
constexpr std::string_view kReservedKeys[] = {"type", "enabled"};

std::map<std::string, std::unique_ptr<ComponentType>, std::less<>>& Registry() {
  static std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types;
  return types;
}

}  // namespace

const FieldInfo* ComponentType::FindField(std::string_view name) const {
  for (const auto& f : fields_)
    if (f->name() == name) return f.get();
  return nullptr;
}

void ComponentType::AddField(std::unique_ptr<FieldInfo> field) {
  if (std::find(std::begin(kReservedKeys), std::end(kReservedKeys), field->name()) !=
      std::end(kReservedKeys)) {
    Log::Error("Fields: " + name_ + " declares a field named '" + field->name() +
               "', a reserved template key");
    return;
  }
  if (field->name().empty() || FindField(field->name())) {
    Log::Error("Fields: " + name_ + " declares the field '" + field->name() + "' twice or without a name");
    return;
  }
  fields_.push_back(std::move(field));
}

// A different C++ type under the same name answers null here, so Register goes on to build its
// type and Adopt then rejects it with an error.
const ComponentType* FieldRegistry::FindExisting(std::string_view name, const std::type_info& type) {
  auto it = Registry().find(name);
  return it != Registry().end() && *it->second->type_ == type ? it->second.get() : nullptr;
}

const ComponentType* FieldRegistry::Adopt(std::unique_ptr<ComponentType> type) {
  auto& registry = Registry();
  if (registry.contains(type->name())) {
    Log::Error("Fields: two component types are registered as '" + type->name() + "'");
    return nullptr;
  }
  // Taken before the move below, which leaves type null; the object itself stays at the same
  // address.
  const ComponentType* adopted = type.get();
  registry.emplace(type->name(), std::move(type));
  return adopted;
}

const ComponentType* FieldRegistry::Find(std::string_view name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second.get();
}

// Find compares only the name, so the exact type is checked too: a component whose TypeName()
// matches another type's entry answers null.
const ComponentType* FieldRegistry::TypeOf(const Component& component) {
  const ComponentType* type = Find(component.TypeName());
  return type && type->IsTypeOf(component) ? type : nullptr;
}

std::vector<const ComponentType*> FieldRegistry::Types() {
  std::vector<const ComponentType*> out;
  for (const auto& [name, type] : Registry()) out.push_back(type.get());
  return out;
}

}  // namespace eng
