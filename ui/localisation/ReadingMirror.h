#pragma once
// Lays out the boxes under its object for the reading direction. While a right-to-left language is
// in use every box below it is mirrored about its parent's vertical centre line and left- or
// right-aligned texts swap sides, so a row that reads cover, name, stars, buttons from the left reads
// them from the right. Pictures are not turned around. A mirror with turnPicture instead turns its
// object and everything below around as one picture (an arrow, a switch's knob), about its pivot:
// it suits boxes whose anchors meet along x. A mirror below another one lays out (or turns) what is
// below itself; the one above only moves its box. It follows language changes while it is enabled
// and catches up when it is enabled again.
//
// Code that places a box below it along x writes the left-to-right value through PlaceX.
#include "engine/kernel/Component.h"
#include "engine/kernel/Fields.h"
#include "engine/kernel/Signal.h"

namespace eng {
class GameObject;
}

class ReadingMirror : public eng::Component {
  ENG_COMPONENT(ReadingMirror)
 public:
  // Turns the object around as one picture instead of laying out the boxes below.
  bool turnPicture = false;

  bool mirrored() const { return mirrored_; }
  // Mirrors or straightens the boxes below when they do not match the language in use.
  void Follow();

  // Sets the box's anchored x, given as it is in left-to-right reading, for the direction that the
  // nearest mirror above it lays out (left to right when there is none).
  static void PlaceX(eng::GameObject* object, float leftToRightX);

  // Mirrors every box below root down to the next mirror's boxes (root's own box stays); twice
  // gives the layout back.
  static void MirrorBelow(eng::GameObject* root);

  static void DeclareFields(eng::Fields<ReadingMirror>& f) { f.Add("turnPicture", &ReadingMirror::turnPicture); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool mirrored_ = false;
  eng::ListenerId languageListener_ = 0;
};
