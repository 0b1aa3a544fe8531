/*
 * Maps a stage to its enumerator's spelling; the views point at string literals, so they stay
 * valid for the whole program.
 */
#include "gameplay/GameStage.h"

std::string_view GameStageName(GameStage stage) {
  switch (stage) {
    case GameStage::WaitPlaying: return "WaitPlaying";
    case GameStage::GamePlaying: return "GamePlaying";
    case GameStage::GameEnding: return "GameEnding";
    case GameStage::GameResult: return "GameResult";
    case GameStage::GameRevive: return "GameRevive";
    case GameStage::GamePause: return "GamePause";
    case GameStage::GameRollback: return "GameRollback";
    case GameStage::Reding: return "Reding";
    case GameStage::GoldDown: return "GoldDown";
    case GameStage::PlayGameShop: return "PlayGameShop";
  }
  // Reached by a value that is no enumerator, such as 6.
  return "?";
}
