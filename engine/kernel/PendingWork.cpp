#include "engine/kernel/PendingWork.h"

#include <map>

namespace eng {
namespace {

struct Registry {
  int nextId = 1;
  std::map<int, PendingWork::Query> queries;
};

// Never destroyed: sources that are themselves statics (the kit's HTTP client) unregister during
// static destruction, after a function-local registry would already be gone.
Registry& Sources() {
  static Registry* const registry = new Registry;
  return *registry;
}

}  // namespace

int PendingWork::Register(Query pending) {
  Registry& r = Sources();
  const int id = r.nextId++;
  if (pending) r.queries.emplace(id, std::move(pending));
  return id;
}

void PendingWork::Unregister(int id) {
  Sources().queries.erase(id);
}

bool PendingWork::Any() {
  for (const auto& [id, query] : Sources().queries)
    if (query()) return true;
  return false;
}

}  // namespace eng
