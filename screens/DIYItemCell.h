/*
 * Declares a list row that holds an optional DIYData together with the texts, buttons and objects
 * shown for it. A template supplies those references by the names in DeclareFields, Init receives
 * the song, its index and the favourite flag, and the click handlers serve the play, import and ad
 * buttons. Because the row is itself an IAdRewarded, the result of an ad comes back to it through
 * OnAdRewarded.
 */
#pragma once
// The own-song row of the home and search lists: a saved or scanned song with its stars and play
// button, the import row (no song), or the favourites header.
#include <optional>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/DIYData.h"
#include "services/IAdRewarded.h"

class DIYItemCell : public eng::Component, public IAdRewarded {
  ENG_COMPONENT(DIYItemCell)

 public:
  static constexpr const char* kImportTitleKey = "import_song_1";
  static constexpr const char* kImportTextKey = "import_song_2";
  static constexpr const char* kPage = "diy";
  static constexpr const char* kAdButton = "502";
  static constexpr int kAdSituation = 11;
  static constexpr int kRewardedKind = 2;

  // An empty optional is a normal state here, so test it before reading the song.
  std::optional<DIYData> diyData;
  eng::Ref<eng::Text> songName, authorName;
  eng::Ref<eng::Button> playBtn, adBtn, adFreeBtn, bgBtn;
  eng::Ref<eng::GameObject> favouriteFlag, root, starBgRoot, star1BgRoot;
  std::vector<eng::Ref<eng::GameObject>> starList;

  void Init(std::optional<DIYData> data, int index, bool isFavourite);
  void OnPlayBtnClick();
  void OnImportBtnClick();
  void OnAdBtnClick();
  void OnAdRewarded(bool rewarded) override;

  // These strings tie the members to the template, so a rename must be made on both sides.
  static void DeclareFields(eng::Fields<DIYItemCell>& f) {
    f.Add("songName", &DIYItemCell::songName)
        .Add("authorName", &DIYItemCell::authorName)
        .Add("playBtn", &DIYItemCell::playBtn)
        .Add("adBtn", &DIYItemCell::adBtn)
        .Add("adFreeBtn", &DIYItemCell::adFreeBtn)
        .Add("bgBtn", &DIYItemCell::bgBtn)
        .Add("favouriteFlag", &DIYItemCell::favouriteFlag)
        .Add("root", &DIYItemCell::root)
        .Add("starBgRoot", &DIYItemCell::starBgRoot)
        .Add("star1BgRoot", &DIYItemCell::star1BgRoot)
        .Add("starList", &DIYItemCell::starList);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
