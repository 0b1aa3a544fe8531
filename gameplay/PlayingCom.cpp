/*
 * Runs the playing field of a song: lanes, touch line, falling tiles, background themes and the
 * gold rows of the bonus stage. Awake builds the field once, OnEnable connects it to the game
 * events, and Update spawns tiles from the song clock and moves the background blend. Tiles made
 * in one spawn step form one row in the shared ItemQueue. Taps, misses and the rollback after a
 * fatal tap all work on the front row of that queue, and the stage held by GameLogic decides which
 * of these steps may run.
 */
#include "gameplay/PlayingCom.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/ConfigId.h"
#include "core/GameClock.h"
#include "core/RecordDataMgr.h"
#include "core/RecordKey.h"
#include "core/tables/ChangeData.h"
#include "core/tables/ItemData.h"
#include "core/tables/SkinData.h"
#include "engine/kernel/Culture.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Random.h"
#include "engine/kernel/Time.h"
#include "engine/render/Material.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "gameplay/AudioMgr.h"
#include "gameplay/AutoMove.h"
#include "gameplay/ChartCheck.h"
#include "gameplay/FieldMetrics.h"
#include "gameplay/FieldSprites.h"
#include "gameplay/FrontRow.h"
#include "gameplay/GameDataMgr.h"
#include "gameplay/GameLogic.h"
#include "gameplay/GoldPathItem.h"
#include "gameplay/HitJudgement.h"
#include "gameplay/MusicOffset.h"
#include "gameplay/NoteSpawner.h"
#include "gameplay/PathDeathItem.h"
#include "gameplay/PathItem.h"
#include "gameplay/PlayingWndBg.h"
#include "gameplay/RoleSkinMgr.h"
#include "gameplay/ThemeQueue.h"
#include "reskit/ObjectPooler.h"
#include "reskit/ResourceManager.h"
#include "ui/effects/TweenEffect.h"
#include "ui/window/UIRoot.h"

namespace {

using FieldMetrics::Config;

constexpr int kLanes = FieldMetrics::kLaneCount;
// This centres exactly four lanes, at -1.5, -0.5, 0.5 and 1.5 lane widths. Another lane count
// needs (count - 1) / 2 here.
constexpr float kLaneCentreShift = 1.5f;  // lanes sit at (k - 1.5) lane widths from the centre
constexpr float kEdgeTileInset = 1;       // edge tiles are this much narrower than their lane
constexpr float kMidTileInset = 2;
constexpr float kFlashSeconds = 0.5f;
constexpr float kFlashAlpha = 0.5f;
constexpr float kFatalRollbackDelay = 1;  // seconds from a fatal tap to the rollback
constexpr float kGoldTileHeight = 100;
constexpr float kGoldStackBase = 100;
constexpr const char* kBonusMusic = "bounstime";
constexpr int kDefaultGoldTiles = 12;
// With the offset of 0.25 below, this shows the middle half of a picture's width, from 0.25 to
// 0.75, at full height.
constexpr eng::Vector2 kHalfPictureScale{0.5f, 1};
constexpr eng::Vector2 kHalfPictureOffset{0.25f, 0};
constexpr eng::Vector2 kWholePictureScale{1, 1};

GameLogic& Logic() { return *GameLogic::Instance(); }
GameDataMgr& Data() { return *GameDataMgr::Instance(); }
bool UsesDiyTex() { return RecordDataMgr::Instance()->GetRecordDataInt(RecordKey::UseDiyTex, 0, 0) == 1; }

// Resets depth and scale so that a spawned object starts the same under its new parent. The
// anchored position is left to the caller, and an object without a rect is only reparented.
void Place(eng::GameObject* object, eng::GameObject* parent) {
  object->SetParent(parent, false);
  if (eng::RectTransform* box = eng::RectOf(object)) {
    box->SetLocalZ(0);
    box->SetLocalScale({1, 1, 1});
  }
}

}  // namespace

void PlayingCom::DeclareFields(eng::Fields<PlayingCom>& f) {
  f.Add("parentTrans", &PlayingCom::parentTrans)
      .Add("wndBg", &PlayingCom::wndBg)
      .Add("matChange", &PlayingCom::matChange)
      .Add("diyTexMask", &PlayingCom::diyTexMask)
      .Add("effect", &PlayingCom::effect)
      .Add("gapForGold", &PlayingCom::gapForGold);
}

// ---------------------------------------------------------------- building

void PlayingCom::Awake() { BuildField(); }

void PlayingCom::BuildField() {
  auto& notes = Data().songNoteData;
  if (notes) {
    const std::string chart = Data().playSongData ? Data().playSongData->Note : "";
    DropUnplayableNotes(*notes, AudioMgr::Instance()->GetMusicLength(), chart);
  }
  // The order matters: the start marker needs the lanes and the touch line position, which the two
  // calls before it provide. The theme queue is built after the note list has been filtered above.
  CreateRoads();
  CreateTouchLine();
  CreateStartPathItem();
  InitSytle();
  sytleChangedList = notes ? BuildThemeQueue(*notes) : std::deque<NoteData>{};
  totalLenth = 0;
  // No gold rows would mean no last row, and the bonus stage would never end.
  if (FieldMetrics::Config(ConfigId::GoldTileCount) < 1) {
    eng::Log::Error("GoldTiles must be at least 1; the bonus stage uses " + std::to_string(kDefaultGoldTiles));
    Data().SetGoldNum(kDefaultGoldTiles);
  }

  // Neither hook captures this object, so both stay callable after the component is gone. The
  // revive display goes to the first front tile that has not been pressed yet.
  Logic().showReviveOnFrontTile = [] {
    if (PathItem* tile = FrontRow::Find([](const PathItem& t) { return t.pressState == PathItem::ClickType::Init; }))
      tile->OnShowRevive(true);
  };
  Logic().autoPlayOn = [] { return AutoMove::useAutoMove; };
}

void PlayingCom::CreateRoads() {
  ObjectPooler* pool = ObjectPooler::Instance();
  if (!pool) return;
  const float h = FieldMetrics::CanvasHeight();
  const float laneW = FieldMetrics::LaneWidth();
  float y0 = 0;
  if (UIRoot* root = UIRoot::Instance())
    if (eng::RectTransform* safe = eng::RectOf(root->SafeLayer(ECanvasLayer::Main))) {
      const float top = safe->anchorMax().y;
      // Shifts the lanes by half of what the safe area cuts off at the top. With a height of 2000
      // and a top anchor of 0.95, that is (2000 - 1900) * 0.5 = 50.
      if (top < 1) y0 = (h - top * h) * 0.5f;
    }
  roadList.clear();
  for (int k = 0; k < kLanes; ++k) {
    eng::GameObject* road = pool->Spawn(ResType::pathItem, "GameRoad", {});
    // A failed spawn leaves roadList short. CreateStartPathItem and SpawnInLane check its size, so
    // they then do nothing for the lanes that are absent.
    if (!road) return;
    Place(road, gameObject());
    eng::RectTransform* box = eng::RectOf(road);
    box->SetSizeDelta({laneW, h});
    // For lanes 270 wide, the x positions are -405, -135, 135 and 405.
    box->SetAnchoredPosition({(static_cast<float>(k) - kLaneCentreShift) * laneW, y0});
    if (k == kLanes - 1)
      if (eng::GameObject* divider = road->Find("RoadRoot/0")) divider->SetActive(false);
    roadList.emplace_back(box);
  }
}

void PlayingCom::CreateTouchLine() {
  ObjectPooler* pool = ObjectPooler::Instance();
  eng::GameObject* line = pool ? pool->Spawn(ResType::pathItem, "GameTouch", {}) : nullptr;
  if (!line) return;
  Place(line, gameObject());
  touchLine = eng::Ref<eng::RectTransform>(eng::RectOf(line));
  // The configured height is a fraction of the canvas height: 0.25 on a canvas 1920 high puts the
  // line at 480.
  Logic().lineBasePos = Config(ConfigId::TouchLineHeight) * FieldMetrics::CanvasHeight();
  touchLine->SetAnchoredPosition({0, Logic().lineBasePos});
  touchLine->SetSizeDelta({FieldMetrics::CanvasWidth(), touchLine->sizeDelta().y});
  // The shared copy of the line's height, used by the start marker, by the rollback and by tap
  // scoring when there is no touch line object.
  Data().touchLinePos = touchLine->anchoredPosition().y;

  if (line->childCount() > 0) clickEffect = eng::Ref<eng::Image>(line->GetChild(0)->GetComponent<eng::Image>());
  if (clickEffect) {
    // Built once and replayed by OnResult, which is why automatic killing is turned off. The two
    // steps are appended, so the image is first squeezed to zero height and then faded, 0.5
    // seconds each.
    onClickEffect = eng::Tweens::NewSequence();
    onClickEffect.Append(eng::Tweens::Scale(clickEffect->rectTransform(), eng::Vector3{1, 0, 1}, kFlashSeconds))
        .Append(eng::Tweens::Fade(clickEffect.Get(), 0.0f, kFlashSeconds))
        .SetAutoKill(false);
    // Keeps the flash from playing before the first tap.
    onClickEffect.Pause();
  }

  if (eng::GameObject* flash = pool->Spawn(ResType::effect, "1000", {})) {
    Place(flash, line);
    if (eng::RectTransform* box = eng::RectOf(flash)) box->SetAnchoredPosition({0, 0});
    touchLinePS = eng::Ref<eng::ParticleSystem>(flash->GetComponent<eng::ParticleSystem>());
    // Stays hidden until OnResult activates it.
    flash->SetActive(false);
  }
}

void PlayingCom::CreateStartPathItem() {
  ObjectPooler* pool = ObjectPooler::Instance();
  if (!pool || roadList.size() < kLanes) return;
  const int lane = eng::Random::Range(1, 3);
  eng::GameObject* marker = SpawnInLane("GameStart", lane);
  if (!marker) return;
  buttonForStart = eng::Ref<eng::RectTransform>(eng::RectOf(marker));
  // The marker takes the lane width less the inset for middle lanes, so 268 in a lane 270 wide.
  buttonForStart->SetSizeDelta({roadList.back()->sizeDelta().x - kMidTileInset, Config(ConfigId::StartMarkerHeight)});
  buttonForStart->SetAnchoredPosition({0, Data().touchLinePos});
  buttonForStart->SetPivot({0.5f, 0.5f});
}

// Takes a zero-based lane and hangs the new object under the lane's second child. Returns null for
// a lane out of range, a lane that was not built, or an absent pool or object, so callers must
// test the result.
eng::GameObject* PlayingCom::SpawnInLane(const std::string& name, int lane) {
  ObjectPooler* pool = ObjectPooler::Instance();
  if (!pool || lane < 0 || lane >= static_cast<int>(roadList.size()) || !roadList[lane]) return nullptr;
  eng::GameObject* holder = roadList[lane]->gameObject()->GetChild(1);
  eng::GameObject* object = pool->Spawn(ResType::pathItem, name, {});
  // Without a holder, the object is still returned but has no lane as its parent.
  if (!object || !holder) return object;
  Place(object, holder);
  return object;
}

// For lanes 270 wide, this gives 269 in the two edge lanes and 268 in the others.
float PlayingCom::TileWidth(int lane) const {
  const bool edge = lane == 0 || lane == kLanes - 1;
  return FieldMetrics::LaneWidth() - (edge ? kEdgeTileInset : kMidTileInset);
}

// ---------------------------------------------------------------- background

std::shared_ptr<eng::Texture> PlayingCom::Texture(const std::string& name) {
  if (auto found = textures_.find(name); found != textures_.end()) return found->second;
  auto texture = ResourceManager::Instance()->Load<eng::Texture>(ResType::tex, name);
  // Whatever Load returned is kept, even a null, so asking for the same name again does not reach
  // the resource manager.
  textures_[name] = texture;
  return texture;
}

void PlayingCom::ShowTextures(const std::shared_ptr<eng::Texture>& first, const std::shared_ptr<eng::Texture>& second,
                              eng::Vector2 scale, eng::Vector2 offset) {
  if (!matChange || !matChange->material()) return;
  eng::Material& material = *matChange->material();
  material.SetTexture(tex1, first);
  material.SetTexture(tex2, second);
  // Both slots get the same tiling, so the two pictures line up while they are blended.
  for (const char* property : {tex1, tex2}) {
    material.SetTextureScale(property, scale);
    material.SetTextureOffset(property, offset);
  }
}

// A custom picture wins over the theme. If its path is empty or the file does not load, the
// setting is cleared and the theme picture is shown instead.
void PlayingCom::InitSytle() {
  if (!matChange) return;
  matChange->SetMaterial(std::make_shared<eng::Material>(shaderName));
  RecordDataMgr* records = RecordDataMgr::Instance();
  if (UsesDiyTex()) {
    const std::string path = records->GetRecordDataStr(RecordKey::UseDiyTexPath, 0, "");
    auto picture = path.empty() ? nullptr : eng::Texture::LoadPng(path);
    if (picture) {
      ShowTextures(picture, picture, kWholePictureScale, {0, 0});
      if (diyTexMask) diyTexMask->SetActive(true);
      return;
    }
    records->ClearDIYTex();
  }
  const auto& theme = Data().GetChangeData();
  const std::string background = theme ? theme->DefaultBGRes : "";
  const auto picture = Texture(records->showGreen ? std::string(FieldSprites::kGreen) : background);
  ShowTextures(picture, picture, kHalfPictureScale, kHalfPictureOffset);
  matChange->material()->SetFloat(rat, control);
  // Keeps the theme's own picture name even while the green picture is shown, so ChangeSytle knows
  // which background it is leaving.
  lastTex = background;
  if (diyTexMask) diyTexMask->SetActive(false);
}

// The id is one-based: 1 picks the first entry of the skin's BgId. An id out of range or without a
// table row changes nothing. Otherwise the old picture goes into the first slot and the new one
// into the second, and Update blends between them.
void PlayingCom::ChangeSytle(int id) {
  const auto& skin = Data().skinData;
  if (!skin || id < 1 || id > static_cast<int>(skin->BgId.size())) return;
  const ChangeData* row = ChangeDataManager::Instance()->GetItem(skin->BgId[static_cast<std::size_t>(id - 1)]);
  if (!row) return;
  // Must come before OnBgChaned is raised, because OnGameStartCom answers that event by reading
  // the theme's effects from here. It is also set while a custom picture hides the theme
  // background.
  Data().SetChangeData(std::make_shared<const ChangeData>(*row));
  if (!UsesDiyTex() && matChange) {
    matChange->SetMaterial(std::make_shared<eng::Material>(shaderName));
    // Starts the blend again from the old picture. Update raises the value frame by frame until it
    // reaches 1.
    control = 0;
    matChange->material()->SetFloat(rat, 0);
    const bool green = RecordDataMgr::Instance()->showGreen;
    const std::string from = green ? std::string(FieldSprites::kGreen) : lastTex;
    const std::string to = green ? std::string(FieldSprites::kGreen) : row->DefaultBGRes;
    ShowTextures(Texture(from), Texture(to), kHalfPictureScale, kHalfPictureOffset);
    lastTex = row->DefaultBGRes;
  }
  Logic().OnBgChaned.Invoke();
  PlayThemeEffect();
}

void PlayingCom::PlayThemeEffect() {
  if (!effect) return;
  effect->gameObject()->SetActive(true);
  effect->PlayTween();
}

void PlayingCom::OnDIYBgChanged(const std::shared_ptr<eng::Texture>& tex) {
  ShowTextures(tex, tex, kWholePictureScale, {0, 0});
  if (diyTexMask) diyTexMask->SetActive(true);
}

// Previews a skin through its first background. An unknown skin, or one with no backgrounds,
// leaves the current theme in place. Both slots get the same picture, so the change shows at once
// instead of blending.
void PlayingCom::OnPreviewSkinChange(int skinId) {
  if (const SkinData* skin = SkinDataManager::Instance()->GetItem(skinId); skin && !skin->BgId.empty())
    if (const ChangeData* row = ChangeDataManager::Instance()->GetItem(skin->BgId.front()))
      Data().SetChangeData(std::make_shared<const ChangeData>(*row));
  if (UsesDiyTex()) {
    if (diyTexMask) diyTexMask->SetActive(true);
    return;
  }
  const auto& theme = Data().GetChangeData();
  if (!theme) return;
  const auto picture = Texture(theme->DefaultBGRes);
  ShowTextures(picture, picture, kHalfPictureScale, kHalfPictureOffset);
  lastTex = theme->DefaultBGRes;
  if (diyTexMask) diyTexMask->SetActive(false);
}

void PlayingCom::OnGameStartCom() {
  const auto& theme = Data().GetChangeData();
  const std::string effects = theme ? theme->BGEffectRes : "";
  // This handler runs both at game start and on each theme change. Comparing with the last list
  // lets effects shared by two themes play on instead of being rebuilt.
  if (effects.empty() || effects == dyBgEffectRS || Data().pLevel == PerformanceLevel::Low) return;
  for (const auto& old : dyBGEffect)
    if (old) eng::Destroy(old.Get());
  dyBGEffect.clear();
  dyBgEffectRS = effects;
  ObjectPooler* pool = ObjectPooler::Instance();
  if (!pool) return;
  // Behind the lanes: just above the background picture.
  int behindLanes = matChange ? matChange->gameObject()->GetSiblingIndex() + 1 : 0;
  std::stringstream names(effects);
  // The theme lists its effects separated by commas, and empty names are skipped. With the
  // background at sibling index 0, "a,b" puts a at 1 and b at 2, so later names are drawn over
  // earlier ones.
  for (std::string name; std::getline(names, name, ',');) {
    if (name.empty()) continue;
    eng::GameObject* object = pool->Spawn(ResType::effect, name, {});
    if (!object) continue;
    Place(object, gameObject());
    object->SetSiblingIndex(behindLanes++);
    if (eng::RectTransform* box = eng::RectOf(object)) box->SetAnchoredPosition({0, 0});
    dyBGEffect.emplace_back(object);
  }
}

void PlayingCom::OnEndlessLevelUp(int) {
  // CheckSytle removes entries as it uses them, so a new round needs the queue built again from
  // the notes.
  sytleChangedList = Data().songNoteData ? BuildThemeQueue(*Data().songNoteData) : std::deque<NoteData>{};
}

// ---------------------------------------------------------------- events

void PlayingCom::OnEnable() {
  // Taken when the component is enabled and then added to the song time in every spawn check.
  spawnShift = MusicOffset::SpawnShift();
  // The listeners capture this object, so each id is kept for OnDisable. A listener added here
  // without a matching removal there could be called after the component has been destroyed.
  GameLogic& logic = Logic();
  listeners_.itemClick = logic.OnItemClick.AddListener([this](PathItem* item, eng::Vector2 p) { OnItemClick(item, p); });
  listeners_.stage = logic.OnStageChange.AddListener([this](GameStage stage) { OnStageChanged(stage); });
  listeners_.touch = logic.OnTouchItem.AddListener([this] { OnResult(); });
  listeners_.start = logic.OnGameStart.AddListener([this] { OnGameStartCom(); });
  listeners_.bg = logic.OnBgChaned.AddListener([this] { OnGameStartCom(); });
  listeners_.diy = logic.OnDIYBgChanged.AddListener([this](std::shared_ptr<eng::Texture> t) { OnDIYBgChanged(t); });
  listeners_.level = logic.OnEndlessLevelUp.AddListener([this](int level) { OnEndlessLevelUp(level); });
  listeners_.preview = RoleSkinMgr::Instance()->OnPreviewSkinChange.AddListener([this](int id) { OnPreviewSkinChange(id); });
  if (wndBg)
    listeners_.vector = wndBg->OnVectorClick.AddListener([this](const eng::PointerEventData& e) { OnBgClick(e); });
}

void PlayingCom::OnDisable() {
  // The singletons are tested because this can run during shutdown, when one of them may already
  // be gone.
  if (GameLogic* logic = GameLogic::Instance()) {
    logic->OnItemClick.RemoveListener(listeners_.itemClick);
    logic->OnStageChange.RemoveListener(listeners_.stage);
    logic->OnTouchItem.RemoveListener(listeners_.touch);
    logic->OnGameStart.RemoveListener(listeners_.start);
    logic->OnBgChaned.RemoveListener(listeners_.bg);
    logic->OnDIYBgChanged.RemoveListener(listeners_.diy);
    logic->OnEndlessLevelUp.RemoveListener(listeners_.level);
  }
  if (RoleSkinMgr* skins = RoleSkinMgr::Existing()) skins->OnPreviewSkinChange.RemoveListener(listeners_.preview);
  if (wndBg) wndBg->OnVectorClick.RemoveListener(listeners_.vector);
}

void PlayingCom::OnResult() {
  // The particle effect is required for the whole flash: without it the image does not flash
  // either.
  if (!touchLinePS) return;
  if (clickEffect) {
    clickEffect->gameObject()->SetActive(true);
    // The last run left the image flat and transparent, so colour and scale are put back before
    // the sequence restarts.
    clickEffect->SetColor({1, 1, 1, kFlashAlpha});
    clickEffect->rectTransform()->SetLocalScale({1, 1, 1});
    onClickEffect.Restart();
  }
  touchLinePS->gameObject()->SetActive(true);
  touchLinePS->Simulate(0);
  touchLinePS->Play();
}

// ---------------------------------------------------------------- each frame

void PlayingCom::Update() {
  const auto& notes = Data().songNoteData;
  const int count = notes ? static_cast<int>(notes->size()) : 0;
  // An index of -1 means that spawning is over, and the upper bound protects the list access in
  // CheckCreateNote, which does not test the notes for null itself.
  if (Logic().Stage() == GameStage::GamePlaying && Logic().createNoteIndex >= 0 && Logic().createNoteIndex < count) {
    CheckCreateNote();
    CheckSytle();
  }
  // Stands outside the test above because it acts only once the index has become -1.
  CheckRunOver();
  // The gold rows are all created in one call, and isCreateGold keeps the next frame from creating
  // them again.
  if (Logic().Stage() == GameStage::GoldDown && Data().GoldNum() > 0 && !isCreateGold) CheckGoldCreateNote();
  if (control < 1 && matChange && matChange->material()) {
    // step is the change per second, so a full blend lasts 1 / step seconds at any frame rate.
    control += step * eng::Time::deltaTime();
    matChange->material()->SetFloat(rat, control);
  }
}

void PlayingCom::CheckCreateNote() {
  tempItemList.clear();
  SpawnClock clock;
  clock.songTime = FieldMetrics::MusicTime() + Logic().FakeTime() + spawnShift;
  clock.createOffset = Logic().CreatTimeOffset();
  clock.blankTime = Logic().blankTime;
  clock.moveSpeed = Logic().MoveSpeed();
  clock.defaultLength = FieldMetrics::DefaultLength();
  auto& notes = *Data().songNoteData;
  const SpawnStep step = DueNotes(notes, Logic().createNoteIndex, clock);
  // The index moves on before the tiles are made, so a note that yields no tile is not tried
  // again.
  Logic().createNoteIndex = step.nextIndex;
  for (int i : step.spawn) SpawnTile(notes[static_cast<std::size_t>(i)]);
  // Only rows with tiles are queued. An empty row would become a front row that nobody can tap and
  // would keep CheckRunOver waiting.
  if (!tempItemList.empty()) Data().ItemQueue.emplace_back(tempItemList.begin(), tempItemList.end());
}

void PlayingCom::SpawnTile(const NoteData& note) {
  const ItemData* item = ItemDataManager::Instance()->GetItem(note.Id);
  if (!item || note.Line < kFirstLane || note.Line > kLastLane) return;
  const int lane = note.Line - 1;
  eng::GameObject* object = SpawnInLane("GameItem", lane);
  PathItem* tile = object ? object->GetComponent<PathItem>() : nullptr;
  if (!tile) return;
  eng::RectTransform* box = eng::RectOf(object);
  box->SetSizeDelta({TileWidth(lane), 0});
  box->SetAnchoredPosition({0, FieldMetrics::CanvasHeight()});
  tile->Init(lane, *item, note);
  tempItemList.emplace_back(tile);
}

void PlayingCom::CheckSytle() {
  if (sytleChangedList.empty()) return;
  constexpr double kMillisecond = 0.001;
  // Start times are in milliseconds and the music time in seconds: an entry at 12500 is due from
  // 12.5 seconds on. One entry is used per call, so several due together are applied over
  // successive frames.
  if (FieldMetrics::MusicTime() < sytleChangedList.front().StartTime * kMillisecond) return;
  const int value = sytleChangedList.front().Background;
  sytleChangedList.pop_front();
  ChangeSytle(value);
}

// The end note's tile normally ends the song. When the chart's last notes made no tile, the run
// ends once spawning is over, no row is left and the music has stopped.
void PlayingCom::CheckRunOver() {
  if (Logic().Stage() != GameStage::GamePlaying || Logic().createNoteIndex != -1) return;
  if (!Data().ItemQueue.empty() || Logic().FakeTime() != Logic().blankTime) return;
  if (AudioMgr::Instance()->IsPlaying()) return;
  // With automatic play on, this fallback does not end the run.
  if (AutoMove::useAutoMove) return;
  Data().SetGameStar(3);
  Logic().OnGameEnding(true);
}

// ---------------------------------------------------------------- scoring and taps

void PlayingCom::OnItemClick(PathItem* item, eng::Vector2 pressPos) {
  if (!item) return;
  const bool autoPlay = AutoMove::useAutoMove;
  // Automatic play passes a canvas position already, while a real tap arrives in screen
  // coordinates and has to be converted.
  const eng::Vector2 press = autoPlay ? pressPos : FieldMetrics::ScreenToCanvas(pressPos);
  const float lineY = touchLine ? touchLine->anchoredPosition().y : Data().touchLinePos;
  // Only the height counts, so where a tap lands across the tile does not affect its grade.
  const float distance = std::abs(press.y - lineY);
  const auto result = HitJudgement::Judge(item->itemData.Type, item->pressTime, distance,
                                          Config(ConfigId::PerfectDistance), autoPlay);
  // Both grades add their points, but only a perfect one extends the combo: from 7, a perfect tap
  // gives 8 and reports 1, any other gives 0 and reports 0.
  if (!result.perfect) {
    Data().SetCombo(0);
    Data().SetScore(Data().Score() + result.points);
    Logic().ItemClickResult.Invoke(0);
    // After a tap that was not perfect, the points text of a hold tile is shown only if the tile
    // has left the front row.
    if (FrontRow::Contains(*item)) return;
  } else {
    Data().SetCombo(Data().Combo() + 1);
    Data().SetScore(Data().Score() + result.points);
    Logic().ItemClickResult.Invoke(1);
  }
  if (item->IsHold()) item->ShowText(eng::Culture::Format("+{0}", result.points));
}

// Handles taps that reached the background instead of a tile. They count only during play and only
// while the front row still has an unpressed tile.
void PlayingCom::OnBgClick(const eng::PointerEventData& eventData) {
  if (Logic().Stage() != GameStage::GamePlaying || !FrontRow::Exists()) return;
  if (!FrontRow::Find([](const PathItem& t) { return t.pressState == PathItem::ClickType::Init; })) return;
  PathItem* front = FrontRow::Find([](const PathItem&) { return true; });
  if (!front) return;
  const eng::Vector2 press = FieldMetrics::ScreenToCanvas(eventData.pressPosition);
  // The first tile stands for the height of its whole row. With its bottom at 400 and a height of
  // 300, presses below 400 or above 700 are ignored and cost nothing.
  if (press.y < front->Y() || press.y > front->Y() + front->Height()) return;
  PathItem* owner = FrontRow::Find([&press](const PathItem& t) {
    const float laneW = t.rect ? t.rect->sizeDelta().x : 0;
    return laneW * static_cast<float>(t.roadIndex) < press.x && press.x < laneW * static_cast<float>(t.roadIndex + 1);
  });
  if (owner) {
    eng::Log::Error("穿透点击");
    // The press lies on a tile after all, so it goes to that tile's own handler and does not count
    // as a miss.
    owner->OnPointerDown(eventData);
    return;
  }
  MissOnEmptyArea(*front, press);
}

// Punishes a tap beside the tiles of the front row: the combo is lost and a marker appears in the
// tapped lane. On the last life the game stops for a revive and the row stays queued; otherwise
// one life goes and the row is dropped.
void PlayingCom::MissOnEmptyArea(PathItem& front, eng::Vector2 press) {
  FrontRow::SendShowMiss(front.noteData);
  Data().SetCombo(0);

  int lane = -1;
  // Finds the first lane whose right edge lies beyond the press. On a canvas 1080 wide, x = 500 is
  // past 270 but below 540, so the lane is 1. At x = 1080 no lane matches and no marker is made,
  // yet the miss still counts.
  for (int i = 1; i <= kLanes && lane < 0; ++i)
    if (press.x < FieldMetrics::CanvasWidth() * static_cast<float>(i) / kLanes) lane = i - 1;
  eng::GameObject* object = lane >= 0 ? SpawnInLane("GameDeathItem", lane) : nullptr;
  PathDeathItem* marker = object ? object->GetComponent<PathDeathItem>() : nullptr;
  if (marker && marker->rect && front.rect) {
    // Gives the marker the front tile's size and position, so it fills the same stretch of the
    // tapped lane.
    marker->rect->SetSizeDelta(front.rect->sizeDelta());
    marker->rect->SetAnchoredPosition(front.rect->anchoredPosition());
  }

  // At 2 lives a miss leaves 1 and play goes on; at 1 it is fatal, and the count is not lowered
  // here.
  if (Data().Hp() < 2) {
    AudioMgr::Instance()->StopBGMMusic();
    AudioMgr::Instance()->PlaySoundFx("death");
    Logic().SetStage(GameStage::GameRevive);
    const bool crossed = front.passTouchLineTime > 0;
    if (marker) marker->Init(crossed ? PathDeathItem::kFatalAfterLine : PathDeathItem::kFatalBeforeLine);
    FrontRow::ForEach([crossed](PathItem& tile) {
      if (crossed) tile.deathType = 1;
      // Remembers when the tile crossed the line, with -1 for a tile that had not reached it.
      tile.dying = tile.passTouchLineTime == 0 ? -1.0f : static_cast<float>(tile.passTouchLineTime);
    });
    // Only a row that has crossed the line is rolled back automatically, since Rollback works from
    // the time and position of that crossing.
    if (crossed)
      GameClock::Instance()->CreateClock(kFatalRollbackDelay, 1, [] { Logic().SetStage(GameStage::GameRollback); });
    // Returns before the row is dropped, because the rollback needs the front row still in the
    // queue.
    return;
  }
  Data().SetHp(Data().Hp() - 1);
  if (marker) {
    marker->Init(PathDeathItem::kSurvivable);
    front.SetDeathFollow(marker);
  }
  const eng::Color black = eng::Color::Black();
  // The pointer refers to a local colour, so it is valid only during this call.
  FrontRow::ForEach([&black](PathItem& tile) { tile.DropAfterMiss(&black); });
  // Comes last, since the loop above still needs the row at the front.
  FrontRow::Drop();
}

// ---------------------------------------------------------------- rollback

void PlayingCom::OnStageChanged(GameStage Stage) {
  if (Stage == GameStage::GameRollback && FrontRow::Exists()) Rollback();
}

// Moves the queued tiles back after a fatal tap so play can resume with the front row on the touch
// line. The last unpressed tile visited is the reference for time and distance, and tiles caught
// in mid-press are closed.
void PlayingCom::Rollback() {
  PathItem* last = nullptr;
  FrontRow::ForEach([&last](PathItem& tile) {
    tile.rolling = true;
    if (tile.pressState == PathItem::ClickType::Init) last = &tile;
    if (tile.pressState == PathItem::ClickType::Pressing) tile.Close();
  });
  if (!last) {
    // With no unpressed tile left there is nothing to resume from, so the revive is refused.
    Logic().RefuseRevive();
    return;
  }
  const float time = static_cast<float>(last->passTouchLineTime);
  // How far the reference tile has moved since it crossed the line: crossing at 500 and now at 200
  // gives 300.
  const float off = last->passTouchLinePos - last->Y();
  const float seconds = Config(ConfigId::RollbackDuration);
  const float speed = Data().playSongData ? Data().playSongData->speed : 0;
  bool frontRow = true;
  for (const auto& row : Data().ItemQueue) {
    for (const auto& tile : row) {
      if (!tile || !tile->rect) continue;
      // Front tiles return to the touch line, less their own offset. Later rows rise by the
      // distance moved, less speed: from 900, with off 300 and speed 100, to 1100.
      const float y = frontRow ? Data().touchLinePos - tile->GetPassLineOffset() : tile->Y() + off - speed;
      eng::Tweens::AnchorPos(tile->rect.Get(), eng::Vector2{tile->rect->anchoredPosition().x, y}, seconds)
          .SetEase(eng::Ease::Linear);
    }
    frontRow = false;
  }
  // Waits as long as the tweens take, then frees the front tiles and restarts the unpressed ones
  // from the crossing time. The callback looks the row up again instead of holding tile pointers,
  // which could be out of date by then.
  GameClock::Instance()->CreateClock(seconds, 1, [time] {
    FrontRow::ForEach([time](PathItem& tile) {
      tile.rolling = false;
      if (tile.pressState == PathItem::ClickType::Init) tile.EndTween(time);
    });
  });
}

// ---------------------------------------------------------------- gold rows

void PlayingCom::CheckGoldCreateNote() {
  AudioMgr::Instance()->PlayFeverMusic(kBonusMusic, true);
  const float length = FieldMetrics::DefaultLength();
  // The plan is made from the full gold count, before the loop lowers it. A row with 2 lanes takes
  // a count of 12 down to 10.
  const auto rows = PlanGoldRows(Data().GoldNum(), goldOdds, [](int lo, int hi) { return eng::Random::Range(lo, hi); });
  for (const GoldRow& row : rows) {
    Data().SetGoldNum(Data().GoldNum() - static_cast<int>(row.lanes.size()));
    for (int lane : row.lanes) CreateGoldNote(length, totalLenth, lane, row.isLast);
    // Counts rows, not tiles, because CreateGoldNote uses it as the row's place in the stack.
    ++totalLenth;
  }
  isCreateGold = true;
}

void PlayingCom::CreateGoldNote(float defaultLenth, int createIndex, int lane, bool isEnd) {
  eng::GameObject* object = SpawnInLane("GameItemGold", lane);
  GoldPathItem* gold = object ? object->GetComponent<GoldPathItem>() : nullptr;
  if (!gold) return;
  eng::RectTransform* box = eng::RectOf(object);
  box->SetSizeDelta({TileWidth(lane), kGoldTileHeight});
  const float k = static_cast<float>(createIndex);
  // Rows are stacked upwards from 100 above the canvas height. With a canvas of 1920, a default
  // length of 400 and a gap of 50, rows 0, 1 and 2 start at 2020, 2470 and 2920.
  box->SetAnchoredPosition(
      {0, kGoldStackBase + FieldMetrics::CanvasHeight() + k * defaultLenth + static_cast<float>(gapForGold) * k});
  gold->Init(isEnd);
}
