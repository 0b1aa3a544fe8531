/*
 * Pins the numbering of the sorting layers and the answers given for names and indices outside the
 * list.
 */
#include "engine/render/SortingLayer.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(SortingLayerTest, LayersAreNumberedLowestFirst) {
  EXPECT_EQ(SortingLayer::IndexOf("Default"), 0);
  EXPECT_EQ(SortingLayer::IndexOf("SubWindow"), 1);
  EXPECT_EQ(SortingLayer::IndexOf("Popup"), 2);
  EXPECT_EQ(SortingLayer::IndexOf("MessageBox"), 3);
  EXPECT_EQ(SortingLayer::IndexOf("Common"), 4);
  EXPECT_EQ(SortingLayer::IndexOf("Guide"), 5);
  EXPECT_EQ(SortingLayer::NameOf(2), "Popup");
}

TEST(SortingLayerTest, UnknownNamesDrawOnTheDefaultLayer) {
  EXPECT_EQ(SortingLayer::IndexOf("popup"), -1) << "names match exactly";
  // IndexOf reports an unknown name as -1, while DrawIndexOf turns it into 0, the Default layer.
  EXPECT_EQ(SortingLayer::DrawIndexOf("Nowhere"), 0);
  // Valid indices run from 0 to 5, so 6 is just past the end.
  EXPECT_EQ(SortingLayer::NameOf(6), "");
  EXPECT_EQ(SortingLayer::NameOf(-1), "");
}

}  // namespace
}  // namespace eng
