#pragma once
// The text module in one include: fonts by name, fallback chains per language, layout and
// measurement, and the bidi and Arabic shaping routines for the localisation layer.
#include "engine/text/Bidi.h"
#include "engine/text/Font.h"
#include "engine/text/FontChain.h"
#include "engine/text/FontFinder.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/LanguageFonts.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"
