/*
 * Lays out a fixed screen of widgets, particles and a trail for tests to draw, and provides small
 * makers of textures and boxes. BuildWidgetScene clears the engine's static state, then makes the
 * camera and two canvases, and a function for each row adds its objects to the main one. The rows
 * draw on one shared set of art, whose pixels are computed from their x and y. Boxes are placed by
 * their parent's top-left corner or stretched over it. Running a few frames at the end settles the
 * scene, so it must come after all the building.
 */
#include "WidgetScene.h"

#include <string>

#include "engine/kernel/Engine.h"
#include "engine/kernel/Input.h"
#include "engine/kernel/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/ui.h"

namespace eng::test {
namespace {

// Asks for the colour of each pixel, row by row from y 0, which is the bottom row of a texture,
// and stores it as four bytes in the order red, green, blue, alpha.
std::vector<uint8_t> Fill(int w, int h, const std::function<Color(int, int)>& at) {
  std::vector<uint8_t> px;
  px.reserve(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Color c = at(x, y);
      // Adding a half rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. Channels must lie
      // between 0 and 1, as a larger value does not fit the byte.
      for (float v : {c.r, c.g, c.b, c.a}) px.push_back(static_cast<uint8_t>(v * 255 + 0.5f));
    }
  return px;
}

std::shared_ptr<Texture> Make(const std::string& name, int w, int h,
                              const std::function<Color(int, int)>& at) {
  auto t = std::make_shared<Texture>(name, w, h);
  t->SetPixels(Fill(w, h, at));
  return t;
}

std::shared_ptr<Sprite> SpriteOf(std::shared_ptr<Texture> t, SpriteBorder border = {}) {
  // The name is copied out first, because t is null once it has been moved into the sprite.
  const std::string name = t->name();
  return std::make_shared<Sprite>(name, std::move(t), Rect(), Vector2(0.5f, 0.5f), border);
}

// A box placed from the top-left corner of its parent, in canvas units.
RectTransform* At(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
  RectTransform* rt = RectOf(CreateUIObject(name, parent));
  // Anchors and pivot all sit at the top-left corner, where the engine's y still goes up. The sign
  // of y is therefore turned: a box at 40, 150 gets the position (40, -150).
  rt->SetAnchorMin({0, 1});
  rt->SetAnchorMax({0, 1});
  rt->SetPivot({0, 1});
  rt->SetAnchoredPosition({x, -y});
  rt->SetSizeDelta({w, h});
  return rt;
}

// A box filling its parent.
RectTransform* Stretch(const std::string& name, GameObject* parent, float inset = 0) {
  RectTransform* rt = RectOf(CreateUIObject(name, parent));
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  // The inset is taken off all four sides, so the upper corner moves by a negative amount. A
  // parent of 100 x 100 with an inset of 20 leaves a box of 60 x 60.
  rt->SetOffsetMin({inset, inset});
  rt->SetOffsetMax({-inset, -inset});
  return rt;
}

Image* AddImage(RectTransform* rt, Color color, std::shared_ptr<Sprite> sprite = nullptr) {
  Image* image = rt->gameObject()->AddComponent<Image>();
  image->SetColor(color);
  // Without a sprite the image stays a plain box of its colour, or shows the texture of a material
  // set later.
  if (sprite) image->SetSprite(std::move(sprite));
  return image;
}

Text* AddText(RectTransform* rt, const std::string& text, int size, Color color,
              TextAnchor anchor = TextAnchor::MiddleCenter) {
  Text* label = rt->gameObject()->AddComponent<Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetAlignment(anchor);
  return label;
}

// Meant for literals: the result is dereferenced without a check, so the text has to be one that
// FromHex accepts.
Color Hex(const char* hex) {
  return *Color::FromHex(hex);
}

// Made once for a scene and shared by its rows. The first two are sprites for images, the last two
// bare textures, which go into materials.
struct Art {
  std::shared_ptr<Sprite> checker = SpriteOf(Checker(16, 4, Hex("#FFFFFF"), Hex("#8080A0")));
  // The slice border of 12 equals the width of the rim that Panel paints. Change both together, or
  // slicing would stretch part of the rim or leave some of the white middle in the corners.
  std::shared_ptr<Sprite> panel = SpriteOf(Panel(48, 12), {12, 12, 12, 12});
  // Green climbs from 0 in column 0 to 1 in column 63, so the picture shows which part of the
  // texture was drawn and whether it was mirrored.
  std::shared_ptr<Texture> warm = Make("warm", 64, 32, [](int x, int) {
    return Color{1, static_cast<float>(x) / 63, 0.2f, 1};
  });
  std::shared_ptr<Texture> cool = Checker(32, 8, Hex("#2060FF"), Hex("#A0E0FF"));
};

// The same small checker is stretched in the first box and repeated in the third, so the two image
// types can be told apart at a glance.
void Row1Images(GameObject* canvas, const Art& art) {
  AddImage(At("Simple", canvas, 40, 150, 300, 200), Hex("#FFD0D0"), art.checker);
  Image* sliced = AddImage(At("Sliced", canvas, 390, 150, 300, 200), Hex("#FFFFFF"), art.panel);
  sliced->SetType(ImageType::Sliced);
  Image* tiled = AddImage(At("Tiled", canvas, 740, 150, 300, 200), Hex("#D0FFD0"), art.checker);
  tiled->SetType(ImageType::Tiled);
}

void Row2Fills(GameObject* canvas, const Art& art) {
  // Hides the function Fill inside this one; the pixel maker cannot be called by its bare name
  // here.
  struct Fill {
    const char* name;
    FillMethod method;
    float amount;
    int origin;
  };
  const Fill fills[] = {{"FillH", FillMethod::Horizontal, 0.6f, 0},
                        {"FillV", FillMethod::Vertical, 0.4f, 0},
                        {"Fill90", FillMethod::Radial90, 0.5f, 0},
                        {"Fill180", FillMethod::Radial180, 0.75f, 0},
                        {"Fill360", FillMethod::Radial360, 0.3f, 2}};
  float x = 40;
  for (const Fill& f : fills) {
    // The dark box is made first, so it lies under the filled image and shows through where the
    // fill leaves a part out.
    AddImage(At(std::string(f.name) + "Back", canvas, x, 400, 180, 180), Hex("#404050"));
    Image* image = AddImage(At(f.name, canvas, x, 400, 180, 180), Hex("#60C0FF"), art.checker);
    image->SetType(ImageType::Filled);
    image->SetFillMethod(f.method);
    image->SetFillAmount(f.amount);
    image->SetFillOrigin(f.origin);
    // A width of 180 and a gap of 25. The fifth box starts at 40 + 4 * 205 = 860 and ends at 1040,
    // in line with the row above.
    x += 205;
  }
}

void Row3Controls(GameObject* canvas, const Art& art) {
  // Button: a sliced panel with its label.
  RectTransform* button = At("Button", canvas, 40, 620, 460, 140);
  Image* face = AddImage(button, Hex("#4080FF"), art.panel);
  face->SetType(ImageType::Sliced);
  button->gameObject()->AddComponent<Button>();
  AddText(Stretch("Label", button->gameObject()), "Play", 64, Hex("#FFFFFF"));

  // Toggle: a box, its check mark, and a label.
  RectTransform* toggle = At("Toggle", canvas, 560, 620, 480, 140);
  RectTransform* box = At("Background", toggle->gameObject(), 0, 20, 100, 100);
  AddImage(box, Hex("#E0E0E0"));
  // A child of the box with an inset of 20, so a mark of 60 x 60 inside the 100 x 100 square. The
  // toggle below gets it as its graphic.
  Image* check = AddImage(Stretch("Checkmark", box->gameObject(), 20), Hex("#30A030"));
  Toggle* t = toggle->gameObject()->AddComponent<Toggle>();
  t->SetGraphic(check);
  t->SetIsOn(true);
  AddText(At("Label", toggle->gameObject(), 130, 20, 350, 100), "Sound on", 56, Hex("#FFFFFF"),
          TextAnchor::MiddleLeft);

  // Slider: background bar, fill up to the value, handle at the value.
  RectTransform* slider = At("Slider", canvas, 40, 810, 1000, 80);
  AddImage(Stretch("Background", slider->gameObject(), 20), Hex("#505060"));
  // Bar, fill area and handle area share an inset of 20, so the fill and the handle run along the
  // same 960 x 40 strip inside the 1000 x 80 slider.
  RectTransform* fillArea = Stretch("Fill Area", slider->gameObject(), 20);
  RectTransform* fill = Stretch("Fill", fillArea->gameObject());
  AddImage(fill, Hex("#FFA020"));
  RectTransform* handleArea = Stretch("Handle Slide Area", slider->gameObject(), 20);
  RectTransform* handle = Stretch("Handle", handleArea->gameObject());
  handle->SetSizeDelta({60, 40});
  AddImage(handle, Hex("#FFFFFF"));
  Slider* s = slider->gameObject()->AddComponent<Slider>();
  s->SetFillRect(fill);
  s->SetHandleRect(handle);
  s->SetValue(0.7f);

  // Input fields: one with text, one empty that shows its placeholder.
  const char* texts[] = {"Player 1", ""};
  for (int i = 0; i < 2; ++i) {
    // The fields start at 40 and 560 and are 480 wide, so the second ends at 1040 like the rows
    // above.
    RectTransform* field = At("InputField" + std::to_string(i), canvas, 40 + 520.0f * i, 940, 480, 110);
    AddImage(field, Hex("#FFFFFF"));
    Text* placeholder = AddText(Stretch("Placeholder", field->gameObject(), 16), "Name...", 48,
                                Hex("#909090"), TextAnchor::MiddleLeft);
    // Made blank: the string is given to the field further down, once it knows both of its text
    // components.
    Text* text =
        AddText(Stretch("Text", field->gameObject(), 16), "", 48, Hex("#202020"), TextAnchor::MiddleLeft);
    InputField* input = field->gameObject()->AddComponent<InputField>();
    input->SetTextComponent(text);
    input->SetPlaceholder(placeholder);
    input->SetText(texts[i]);
  }
}

void Row4GroupsAndMasks(GameObject* canvas, const Art& art) {
  // A canvas group at half alpha over a striped backdrop.
  RectTransform* backdrop = At("Backdrop", canvas, 40, 1110, 300, 220);
  AddImage(backdrop, Hex("#FFFFFF"), art.checker);
  // The inset of 30 leaves a rim of the backdrop uncovered, so the checker can be compared with
  // how it looks through the half-clear red.
  RectTransform* group = Stretch("Group", backdrop->gameObject(), 30);
  group->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  AddImage(group, Hex("#FF2020"));
  AddText(Stretch("Label", group->gameObject()), "50%", 56, Hex("#FFFFFF"));

  // A mask whose child is much larger than it.
  RectTransform* mask = At("Mask", canvas, 390, 1110, 300, 220);
  AddImage(mask, Hex("#FFFFFF"));
  mask->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
  // Reaches 100 past the mask on every side: 300 + 200 = 500 wide and 220 + 200 = 420 high.
  // Anything drawn outside the mask would be plain to see.
  RectTransform* big = At("Big", mask->gameObject(), -100, -100, 500, 420);
  Image* warm = AddImage(big, Hex("#FFFFFF"));
  auto material = std::make_shared<Material>();
  material->SetMainTexture(art.warm);
  warm->SetMaterial(material);

  // A rect mask cutting a line of text too long for it.
  RectTransform* rectMask = At("RectMask", canvas, 740, 1110, 300, 220);
  AddImage(rectMask, Hex("#303848"));
  rectMask->gameObject()->AddComponent<RectMask2D>();
  // The text box is 600 wide inside a mask of 300, so it is the mask that cuts the line, not the
  // box. Overflow keeps the line from being wrapped before it gets there.
  Text* clipped = AddText(At("Long", rectMask->gameObject(), 10, 60, 600, 100), "Clipped text line", 56,
                          Hex("#FFFF80"), TextAnchor::MiddleLeft);
  clipped->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
}

void Row5Materials(GameObject* canvas, const Art& art) {
  // Cross-fade halfway between two textures, both showing their middle half.
  Image* fade = AddImage(At("CrossFade", canvas, 40, 1380, 300, 220), Hex("#FFFFFF"));
  auto material = std::make_shared<Material>("Quor Shaders/4001");
  material->SetTexture("_MainTex", art.warm);
  material->SetTexture("_SecondTex", art.cool);
  material->SetFloat("_Ratio", 0.5f);
  for (const char* tex : {"_MainTex", "_SecondTex"}) {
    // A scale of 0.5 from an offset of 0.25 covers a quarter to three quarters of the width:
    // columns 16 to 48 of the warm texture and 8 to 24 of the cool one. The height is shown in
    // full.
    material->SetTextureScale(tex, {0.5f, 1});
    material->SetTextureOffset(tex, {0.25f, 0});
  }
  fade->SetMaterial(material);

  // Rotated and scaled.
  RectTransform* turned = At("Rotated", canvas, 440, 1410, 160, 160);
  // With the pivot in the middle, the box turns and grows about its centre. The position now means
  // that centre and has to be given again: 440 + 80 = 520 across and 1410 + 80 = 1490 down.
  turned->SetPivot({0.5f, 0.5f});
  turned->SetAnchoredPosition({520, -1490});
  turned->SetLocalEulerZ(30);
  turned->SetLocalScale({1.2f, 1.2f, 1});
  AddImage(turned, Hex("#C080FF"), art.checker);

  // Markup colours and wrapping.
  Text* rich = AddText(At("Rich", canvas, 700, 1380, 340, 220),
                       "<color=#FF5050>Red</color>, <color=#50FF50>green</color> and white", 44,
                       Hex("#FFFFFF"), TextAnchor::UpperLeft);
  rich->SetSupportRichText(true);
}

void Row6TextAndLayers(GameObject* canvas) {
  // 3D text sorts by its own order.
  GameObject* mesh = CreateUIObject("TextMesh", canvas);
  // Anchored to the bottom-left corner, unlike the boxes made by At, so this y counts upwards.
  RectOf(mesh)->SetAnchorMin({0, 0});
  RectOf(mesh)->SetAnchorMax({0, 0});
  RectOf(mesh)->SetAnchoredPosition({60, 300});
  TextMesh* tm = mesh->AddComponent<TextMesh>();
  tm->SetText("3D text");
  tm->SetFontSize(60);
  tm->SetCharacterSize(10);
  tm->SetColor(Hex("#80FFFF"));
  tm->SetSortingOrder(5);

  AddText(At("Multi", canvas, 40, 1740, 620, 160), "Two lines,\nleft aligned", 48, Hex("#E0E0E0"),
          TextAnchor::UpperLeft);
}

// A fountain of soft dots, stretched along their flight, and a trail drawn by a box moving right.
ParticleSystem* Effects(GameObject* canvas, TrailRenderer*& trail) {
  GameObject* emitter = CreateUIObject("Sparks", canvas);
  RectOf(emitter)->SetAnchorMin({0, 0});
  RectOf(emitter)->SetAnchorMax({0, 0});
  RectOf(emitter)->SetAnchoredPosition({580, 60});
  ParticleSystem* ps = emitter->AddComponent<ParticleSystem>();
  ParticleSystemRenderer* pr = ps->renderer();  // made with the system
  pr->SetRenderMode(ParticleRenderMode::Stretch);
  pr->SetLengthScale(1);
  pr->SetVelocityScale(0.1f);
  pr->SetSortingOrder(10);
  // With automatic seeds off and a fixed one set, the random speeds, sizes and colours come out
  // the same on every run, which a picture to compare needs.
  ps->SetUseAutoRandomSeed(false);
  ps->SetRandomSeed(7);
  // Keeps the frames run at the end of BuildWidgetScene from starting the sparks; their state
  // comes from the Simulate call after those frames.
  ps->SetPlayOnAwake(false);
  ps->SetStartSpeed(MinMaxCurve(250, 400));
  ps->SetStartLifetime(0.6f);
  ps->SetStartSize(MinMaxCurve(24, 40));
  ps->SetStartColor(MinMaxGradient(Hex("#FFE060"), Hex("#FF6080")));
  // At 30 a second and 0.6 seconds of life, about 18 sparks are alive at a time. The scene
  // simulates 0.8 seconds, longer than one life, so the fountain has reached that steady number.
  ps->SetRateOverTime(30);
  ParticleShape cone;
  cone.angle = 20;
  cone.radius = 30;
  ps->SetShape(cone);

  GameObject* mover = CreateUIObject("Comet", canvas);
  RectOf(mover)->SetAnchorMin({0, 0});
  RectOf(mover)->SetAnchorMax({0, 0});
  // The same place as the first step of the loop in BuildWidgetScene, where t is 0. Move both
  // together, or the trail would begin with a jump.
  RectOf(mover)->SetAnchoredPosition({700, 330});
  trail = mover->AddComponent<TrailRenderer>();
  // Far longer than the 0.2 seconds the scene runs, so no point of the trail expires before the
  // picture is drawn.
  trail->SetTime(10);
  trail->SetStartWidth(8);  // screen pixels: trails are laid in world units
  trail->SetEndWidth(1);
  trail->SetMinVertexDistance(1);
  trail->SetColorGradient(Gradient::TwoColors(Hex("#80FF80"), Color{0.2f, 0.4f, 1, 0.2f}));
  trail->SetSortingOrder(10);
  return ps;
}

// A popup layer: made before the main canvas's last rows, drawn above all of them.
void PopupLayer() {
  GameObject* object = CreateUIObject("PopupCanvas");
  Canvas* canvas = object->AddComponent<Canvas>();
  canvas->SetSortingLayerName("Popup");
  // Scaled like the main canvas, so that the badge's position is in the same units as the rows it
  // covers.
  object->AddComponent<CanvasScaler>();
  RectTransform* badge = At("Badge", object, 760, 1690, 280, 190);
  AddImage(badge, Color{0, 0, 0, 0.6f});
  AddText(Stretch("Label", badge->gameObject()), "Popup", 56, Hex("#FFFFFF"));
}

}  // namespace

// Whole-number division gives the cell of a pixel, and the sum of its column and row picks the
// colour. With cells of 4, pixel (5, 0) is in cell 1 + 0, odd, so b; (5, 5) is in 1 + 1, even, so
// a. The cell size must not be 0.
std::shared_ptr<Texture> Checker(int size, int cell, Color a, Color b) {
  return Make("checker" + std::to_string(size), size, size,
              [=](int x, int y) { return ((x / cell) + (y / cell)) % 2 ? b : a; });
}

// Anchors and pivot sit at the bottom-left corner, so x and y go right and up, without the turned
// sign that At needs.
RectTransform* CornerBox(GameObject* parent, float x, float y, float w, float h) {
  RectTransform* rt = RectOf(CreateUIObject("Box", parent));
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0, 0});
  rt->SetPivot({0, 0});
  rt->SetAnchoredPosition({x, y});
  rt->SetSizeDelta({w, h});
  return rt;
}

std::shared_ptr<Texture> Solid(int w, int h, Color c) {
  return Make("solid", w, h, [=](int, int) { return c; });
}

std::shared_ptr<Texture> Panel(int size, int border) {
  return Make("panel", size, size, [=](int x, int y) {
    // The distance to the nearest side, 0 on the outermost pixels. With a border of 12, distances
    // 0 to 2 are the dark outline, 3 to 11 the grey rim and 12 onwards the white middle. A border
    // of 3 or less leaves no grey.
    const int edge = std::min({x, y, size - 1 - x, size - 1 - y});
    if (edge < 3) return Color{0.1f, 0.1f, 0.15f, 1};
    if (edge < border) return Color{0.7f, 0.7f, 0.75f, 1};
    return Color{1, 1, 1, 1};
  });
}

void BuildWidgetScene() {
  // The resets come first, so a scene built after another test, or built twice, starts from the
  // same state.
  Engine::Reset();
  Input::Reset();
  Screen::Reset();
  RegisterUiComponents();
  Screen::SetResolution(kSceneWidth, kSceneHeight);
  Camera* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
  camera->SetIsMain(true);
  camera->SetBackgroundColor(kSceneBackground);
  const Art art;
  PopupLayer();
  GameObject* root = CreateUIObject("MainCanvas");
  root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaler>();
  AddText(At("Title", root, 40, 30, 1000, 100), "Widgets \xE7\xBB\x84\xE4\xBB\xB6 \xE2\x9C\x93", 72,
          Hex("#FFFFFF"));
  Row1Images(root, art);
  Row2Fills(root, art);
  Row3Controls(root, art);
  Row4GroupsAndMasks(root, art);
  Row5Materials(root, art);
  Row6TextAndLayers(root);
  TrailRenderer* trail = nullptr;
  ParticleSystem* sparks = Effects(root, trail);
  // Frames so that every OnEnable and layout has run and the trail has points to show: the comet
  // climbs to the right in a curve.
  for (int i = 0; i < 12; ++i) {
    const float t = static_cast<float>(i);
    // By the last step, t = 11, the comet is at 700 + 275 = 975 across and 330 + 0.8 * 121 = 426.8
    // up.
    RectOf(trail->gameObject())->SetAnchoredPosition({700 + 25 * t, 330 + 0.8f * t * t});
    Input::BeginFrame();
    // A fixed step rather than the real clock: twelve frames are 0.2 seconds on any machine, so
    // the trail is the same each time.
    Engine::Frame(1.0f / 60);
  }
  sparks->Simulate(0.8f);
}

}  // namespace eng::test
