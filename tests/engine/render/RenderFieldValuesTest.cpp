/*
 * Checks how particle and trail settings travel between template JSON and live components. Text
 * goes through Template::Parse and Instantiate into a GameObject, whose getters are compared with
 * values built in code. ToTemplateJson then writes the object out, and an instance made from that
 * JSON must match the first. Malformed values must make the parse fail and log an error that names
 * the problem. The tests build on RenderTest, which resets the engine and registers the render
 * components before each of them.
 */
#include "engine/render/RenderFieldValues.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/kernel/Log.h"
#include "engine/kernel/Template.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace eng::test {
namespace {

class RenderFieldValuesTest : public RenderTest {
 protected:
  // Puts raw JSON members into a template with a single ParticleSystem. The text follows directly
  // after a comma, so it must hold at least one member and carry no outer braces.
  static std::string WithSystem(const std::string& fields) {
    return R"({"name": "Effect", "components": [{"type": "ParticleSystem", )" + fields + "}]}";
  }
};

TEST_F(RenderFieldValuesTest, TemplatesSetEveryFormAndWriteItBackAlike) {
  // The color keys of colorOverLifetime are listed with time 1 before time 0, and the second burst
  // and the shape leave members out, so one text also exercises key sorting and default values.
  const std::string text = R"({"name": "Effect", "components": [
      {"type": "ParticleSystem", "duration": 2, "loop": false, "useAutoRandomSeed": false, "randomSeed": 9,
       "startLifetime": {"mode": "TwoConstants", "min": 0.5, "max": 1.5},
       "startSize": {"mode": "Curve", "curve": [{"time": 0, "value": 1}, {"time": 1, "value": 3}], "multiplier": 2},
       "sizeOverLifetime": {"mode": "TwoCurves", "curveMin": [{"time": 0, "value": 0}],
                            "curveMax": [{"time": 0, "value": 1}]},
       "startSpeed": 40,
       "startColor": {"mode": "TwoColors", "colorMin": "#FF8000", "colorMax": "#FFFFFF80"},
       "colorOverLifetimeEnabled": true,
       "colorOverLifetime": {"mode": "Fixed", "colorKeys": [{"time": 1, "color": "#0000FF"}, {"time": 0, "color": "#FF0000"}],
                             "alphaKeys": [{"time": 0, "alpha": 1}, {"time": 1, "alpha": 0}]},
       "bursts": [{"time": 0.1, "count": {"mode": "TwoConstants", "min": 2, "max": 4}, "cycleCount": 3},
                  {"time": 0.5, "count": 7, "probability": 0.5}],
       "shape": {"type": "Box", "boxSize": [10, 20, 0]},
       "simulationSpace": "World"},
      {"type": "ParticleSystemRenderer", "renderMode": "Stretch", "sortingLayerName": "Popup", "sortingOrder": 4},
      {"type": "TrailRenderer", "time": 0.3, "startWidth": 8, "endWidth": 0,
       "colorGradient": {"colorKeys": [{"time": 0, "color": "#FFFFFF"}]}}]})";
  LogCapture log;
  auto parsed = Template::Parse(text, "Effect");
  // The log may be empty even when the parse fails, so its size is checked before the first line
  // is shown.
  ASSERT_TRUE(parsed) << (log.Lines().empty() ? "" : log.Lines()[0].text);
  GameObject* effect = Instantiate(*parsed);
  ASSERT_NE(effect, nullptr);
  const ParticleSystem* ps = effect->GetComponent<ParticleSystem>();

  EXPECT_EQ(ps->startLifetime(), MinMaxCurve(0.5f, 1.5f));
  // The multiplier is kept beside the curve and not baked into it: the keys stay 1 and 3 with a
  // factor of 2, instead of becoming 2 and 6.
  EXPECT_EQ(ps->startSize(), MinMaxCurve(2, AnimationCurve::Linear(0, 1, 1, 3)));
  EXPECT_EQ(ps->sizeOverLifetime().mode(), CurveMode::TwoCurves);
  // A bare number is the short form of a constant curve.
  EXPECT_EQ(ps->startSpeed(), MinMaxCurve(40));
  // Hex 80 is 128, which gives the green of #FF8000 and the alpha of #FFFFFF80 as 128/255. A color
  // of six digits gets alpha 1.
  EXPECT_EQ(ps->startColor(), MinMaxGradient(Color{1, 128 / 255.0f, 0, 1}, Color{1, 1, 1, 128 / 255.0f}));
  const Gradient& g = ps->colorOverLifetime();
  EXPECT_EQ(g.mode(), GradientMode::Fixed);
  // Asserted because the next check indexes the keys, which must not happen on an empty list.
  ASSERT_EQ(g.colorKeys().size(), 2u);
  EXPECT_EQ(g.colorKeys()[0].color, Color(1, 0, 0, 1)) << "keys sorted by time";
  ASSERT_EQ(ps->bursts().size(), 2u);
  EXPECT_EQ(ps->bursts()[0].count, MinMaxCurve(2, 4));
  EXPECT_EQ(ps->bursts()[0].cycleCount, 3);
  EXPECT_EQ(ps->bursts()[1].probability, 0.5f);
  EXPECT_EQ(ps->bursts()[1].repeatInterval, ParticleBurst().repeatInterval) << "defaults fill the rest";
  EXPECT_EQ(ps->shape().type, ParticleShapeType::Box);
  EXPECT_EQ(ps->shape().boxSize, Vector3(10, 20, 0));
  // The JSON gives the box no angle, so the value of a default-built shape must remain.
  EXPECT_EQ(ps->shape().angle, ParticleShape().angle);
  EXPECT_EQ(ps->simulationSpace(), SimulationSpace::World);
  EXPECT_EQ(effect->GetComponents<ParticleSystemRenderer>().size(), 1u)
      << "the template's renderer serves; none is added";
  EXPECT_EQ(effect->GetComponent<TrailRenderer>()->startWidth(), 8);

  // Written out and read again, every value comes back the same.
  const Json written = ToTemplateJson(*effect);
  ASSERT_FALSE(written.is_null());
  auto again = Template::FromJson(written, "Effect again");
  ASSERT_TRUE(again);
  GameObject* copy = Instantiate(*again);
  const ParticleSystem* ps2 = copy->GetComponent<ParticleSystem>();
  // The copy is compared with the first instance, not with literals. Whole lists and structs are
  // compared too, which covers members not checked above, such as the second burst's count of 7.
  EXPECT_EQ(ps2->startLifetime(), ps->startLifetime());
  EXPECT_EQ(ps2->startSize(), ps->startSize());
  EXPECT_EQ(ps2->sizeOverLifetime(), ps->sizeOverLifetime());
  EXPECT_EQ(ps2->startSpeed(), ps->startSpeed());
  EXPECT_EQ(ps2->startColor(), ps->startColor());
  EXPECT_EQ(ps2->colorOverLifetime(), ps->colorOverLifetime());
  EXPECT_EQ(ps2->bursts(), ps->bursts());
  EXPECT_EQ(ps2->shape(), ps->shape());
  EXPECT_EQ(copy->GetComponent<TrailRenderer>()->colorGradient(),
            effect->GetComponent<TrailRenderer>()->colorGradient());
}

TEST_F(RenderFieldValuesTest, GradientSettingsOfEveryModeSurviveACopy) {
  const Gradient g({{{1, 0, 0, 1}, 0}, {{0, 0, 1, 1}, 1}}, {{0.5f, 0}});
  // The four settings are one color, one gradient, a random pick from a gradient, and a pair of
  // gradients.
  for (const MinMaxGradient& setting :
       {MinMaxGradient(Color{0, 1, 0, 1}), MinMaxGradient(g), MinMaxGradient::RandomColor(g),
        MinMaxGradient(g, Gradient::TwoColors(Color::White(), Color::Clear()))}) {
    GameObject* object = GameObject::Create("Effect");
    ParticleSystem* ps = object->AddComponent<ParticleSystem>();
    ps->SetStartColor(setting);
    // Two routes are checked for each setting: cloning the live object here, and going through
    // JSON below. A setting could survive one and be lost in the other.
    GameObject* copy = Instantiate(object);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<ParticleSystem>()->startColor(), setting);
    auto written = Template::FromJson(ToTemplateJson(*object), "written");
    ASSERT_TRUE(written);
    EXPECT_EQ(Instantiate(*written)->GetComponent<ParticleSystem>()->startColor(), setting)
        << ToTemplateJson(*object).dump();
  }
}

TEST_F(RenderFieldValuesTest, MalformedValuesAreErrorsThatNameTheProblem) {
  struct Case {
    // Raw JSON for one member of the particle system, as WithSystem takes it.
    std::string fields;
    // A part of the error text; the logged line may say more around it.
    std::string expected;
  };
  // Which members are known depends on the mode: 'max' belongs to TwoConstants but is an error
  // beside Constant. Nested errors carry their path, so a bad color in the first key is reported
  // under colorKeys: [0]: color. A burst must state its time, while its other members may fall
  // back to defaults.
  const Case cases[] = {
      {R"("startSpeed": "fast")", "expected a number or an object"},
      {R"("startSpeed": {"min": 1, "max": 2})", "missing member 'mode'"},
      {R"("startSpeed": {"mode": "TwoConstants", "min": 1})", "missing member 'max'"},
      {R"("startSpeed": {"mode": "Curve", "curve": [{"time": 0}]})", "missing member 'value'"},
      {R"("startSpeed": {"mode": "Constant", "constant": 1, "max": 2})", "unknown member 'max'"},
      {R"("startColor": "orange")", "startColor"},
      {R"("startColor": {"mode": "Gradient", "gradient": {"keys": []}})", "unknown member 'keys'"},
      {R"("colorOverLifetime": {"colorKeys": [{"time": 0, "color": "#GG0000"}]})", "colorKeys: [0]: color"},
      {R"("colorOverLifetime": {"mode": "Smooth"})", "expected one of Blend, Fixed"},
      {R"("bursts": [{"count": 3}])", "missing member 'time'"},
      {R"("shape": {"type": "Sphere"})", "expected one of Cone, Box, Circle"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps an earlier case's error from satisfying this one.
    LogCapture log;
    EXPECT_FALSE(Template::Parse(WithSystem(c.fields), "Effect")) << c.fields;
    EXPECT_TRUE(log.Contains(LogChannel::Error, c.expected))
        << c.fields << " -> " << (log.Lines().empty() ? "" : log.Lines()[0].text);
  }
}

}  // namespace
}  // namespace eng::test
