/*
 * Turns an own song's record into compact JSON text and back. Reading is lenient: broken text
 * gives nothing, while a single bad field just keeps its default.
 */
#include "services/DIYData.h"

#include <nlohmann/json.hpp>

namespace {
// A missing key or a value of another type leaves the target as it was: "speed": "3" is a string,
// so speed stays 0.
template <class T>
void Read(const nlohmann::json& object, const char* key, T& into) {
  const auto it = object.find(key);
  if (it == object.end()) return;
  if constexpr (std::is_same_v<T, std::string>) {
    if (it->is_string()) into = it->get<std::string>();
  } else if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) into = it->get<bool>();
  } else {
    if (it->is_number()) into = it->get<T>();
  }
}
}  // namespace

std::string DIYData::ToJson() const {
  // Keys in the record's field order.
  nlohmann::ordered_json j;
  j["songName"] = songName;
  j["audioPath"] = audioPath;
  j["noteName"] = noteName;
  j["authorName"] = authorName;
  j["audioLength"] = audioLength;
  j["flag"] = flag;
  j["speed"] = speed;
  // A file name may hold bytes that are not valid UTF-8; with the default handler dump would throw
  // on them, here they are replaced.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<DIYData> DIYData::FromJson(std::string_view text) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  DIYData data;
  Read(j, "songName", data.songName);
  Read(j, "audioPath", data.audioPath);
  Read(j, "noteName", data.noteName);
  Read(j, "authorName", data.authorName);
  Read(j, "audioLength", data.audioLength);
  Read(j, "flag", data.flag);
  Read(j, "speed", data.speed);
  return data;
}

std::string DIYData::FilePath() const {
  if (!audioPath.starts_with(kAudioScheme)) return {};
  return audioPath.substr(kAudioScheme.size());
}
