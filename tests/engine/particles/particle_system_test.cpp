// Particle systems read from property lists: emission counts over time, motion, death and removal, the
// position types, the seeded random stream, the radial mode and the files that must be refused.
#include "engine/core/clock.h"
#include "engine/io/file_utils.h"
#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "tests/engine/engine_test_support.h"
#include "tests/support/engine_driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace engine;

namespace {

// Builds particle systems from plists or in code, puts them on the running scene, moves time on
// with the driver and checks particle counts or the pixels of a captured frame. A system has to be
// on the scene before time is advanced, and a frame has to be captured before its pixels are read.
// Small helpers find the fixtures, write scratch plists and pictures, and tell a drawn pixel from
// the dark background. The last test feeds broken plists to the same loader and reads the log
// instead of the screen. The random seed is shared through Clock, so the test class clears it
// after each test.
std::string fixture(const std::string& name) {
    return engine_test::testData("particles/" + name);
}

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// A scratch folder, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir() {
        // mkdtemp writes the folder's final name over the X's, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/particles_test_XXXXXX";
        const char* made = mkdtemp(pattern);
        _path = made ? std::string(made) + "/" : "/tmp/";
    }
    ~TempDir() { FileUtils::getInstance().removeDirectory(_path); }
    std::string write(const std::string& name, const std::string& text) const {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the path is handed to a loader. Names are joined to _path directly, which is why
        // _path ends in a slash.
        std::ofstream(_path + name) << text;
        return _path + name;
    }
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

// Returns void because ASSERT_TRUE needs it. A failed save marks the test as failed but leaves
// just this helper, so the caller runs on.
void writeSolidPng(const std::string& path, int w, int h, Color4B c) {
    ASSERT_TRUE(engine_test::solidImage(w, h, c)->saveToFile(path));
}

// A channel above 40 of 255 counts as drawn, so faint edges of a particle do not. Alpha is
// ignored.
bool lit(Color4B c) {
    return c.r > 40 || c.g > 40 || c.b > 40;
}

class ParticleSystemTest : public engine_test::DrawnSceneTest {
protected:
    // Runs after a failed assertion too, so a seed fixed by one test does not carry over into the
    // next.
    void TearDown() override { Clock::clearRandomSeed(); }
};

TEST_F(ParticleSystemTest, FixtureEmitsRisesAndDiesAtTheRateItNames) {
    TempDir dir;
    std::string plist = dir.write("rising.plist", readText(fixture("rising.plist")));
    writeSolidPng(dir.path() + "dot.png", 4, 4, {255, 255, 255, 255});
    // This reference keeps the system alive after it takes itself off the scene; the last two
    // checks still read it then.
    RefPtr<ParticleSystem> ps = ParticleSystem::create(plist);
    ASSERT_TRUE(ps);
    ps->setAutoRemoveOnFinish(true);
    ps->setPosition(320, 200);
    scene->addChild(ps.get());

    driver.advance(0.5f);
    // 0.5 s at 30 a second makes 15. The tolerance of 1 allows for a particle falling on either
    // side of a step.
    EXPECT_NEAR(double(ps->getParticleCount()), 15, 1); // 30 a second
    driver.advance(1.0f);
    // After 1.5 s in total, births and deaths balance: 30 a second times a life of 1 s leaves 30
    // alive, not 45.
    EXPECT_NEAR(double(ps->getParticleCount()), 30, 1); // each lives one second
    EXPECT_TRUE(ps->isActive());

    // A column from the emitter up to one second's travel (100 points), nothing beyond or beside it.
    driver.capture();
    // The emitter is at y = 200, so the column ends near 300. The points at 210 and 280 lie inside
    // it, 320 lies past its end, and x = 360 is 40 to the side.
    EXPECT_TRUE(lit(driver.pixelAtDesign({320, 210})));
    EXPECT_TRUE(lit(driver.pixelAtDesign({320, 280})));
    EXPECT_FALSE(lit(driver.pixelAtDesign({320, 320})));
    EXPECT_FALSE(lit(driver.pixelAtDesign({360, 250})));

    driver.advance(0.55f); // the two-second duration is over
    EXPECT_FALSE(ps->isActive());
    EXPECT_GT(ps->getParticleCount(), 0u);
    EXPECT_EQ(ps->getParent(), scene);
    // The clock now stands at 3.1 s. The last particle was born by 2 s and lives 1 s, so none can
    // be left.
    driver.advance(1.05f);
    EXPECT_EQ(ps->getParticleCount(), 0u);
    EXPECT_EQ(ps->getParent(), nullptr); // removed itself once finished
}

TEST_F(ParticleSystemTest, StoppingAtOnceLetsLiveParticlesRunOut) {
    TempDir dir;
    std::string plist = dir.write("rising.plist", readText(fixture("rising.plist")));
    writeSolidPng(dir.path() + "dot.png", 4, 4, {255, 255, 255, 255});
    ParticleSystem* ps = ParticleSystem::create(plist);
    ASSERT_NE(ps, nullptr);
    scene->addChild(ps);
    driver.advance(0.5f);
    size_t before = ps->getParticleCount();
    // Rate and duration are both set to zero: no new particle appears and the system counts as
    // over, while those already out keep their remaining life.
    ps->setEmissionRate(0);
    ps->setDuration(0);
    driver.step();
    EXPECT_FALSE(ps->isActive());
    // The oldest particle is about 0.5 s old and lives 1 s, so none dies in this step, and none
    // may be added either.
    EXPECT_EQ(ps->getParticleCount(), before);
    // The oldest are now about 1.1 s old and gone, while those born just before the stop are about
    // 0.6 s old and still alive. The next 0.5 s takes these past 1 s as well.
    driver.advance(0.6f);
    EXPECT_LT(ps->getParticleCount(), before);
    EXPECT_GT(ps->getParticleCount(), 0u);
    driver.advance(0.5f);
    EXPECT_EQ(ps->getParticleCount(), 0u);
    EXPECT_EQ(ps->getParent(), scene); // stays without auto-removal
}

// The reset has to drop the 30 particles still alive as well as restart the emission. If it kept
// them, the last count could be above 30.
TEST_F(ParticleSystemTest, ResetStartsOverAndEmitsAgain) {
    ParticleSystem* ps = ParticleSystem::create(fixture("embedded.plist"));
    ASSERT_NE(ps, nullptr);
    scene->addChild(ps);
    driver.advance(0.2f);
    EXPECT_EQ(ps->getParticleCount(), 30u); // 600 a second for 0.05 s
    EXPECT_FALSE(ps->isActive());
    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    EXPECT_EQ(ps->getParticleCount(), 0u);
    driver.advance(0.2f);
    EXPECT_EQ(ps->getParticleCount(), 30u);
}

// One row of the table: which node is moved after the burst, and whether the particles are then
// expected at the old place or the new one.
struct PositionTypeCase {
    const char* name;
    ParticlePositionType type;
    bool moveParent; // else the emitter moves
    bool staysBehind;
};

// Free particles stay where they were born whichever node moves, relative ones follow the parent
// but not the emitter, and grouped ones follow both.
TEST_F(ParticleSystemTest, PositionTypeDecidesWhetherParticlesFollow) {
    const PositionTypeCase cases[] = {
        {"free, emitter moves", ParticlePositionType::Free, false, true},
        {"free, parent moves", ParticlePositionType::Free, true, true},
        {"relative, emitter moves", ParticlePositionType::Relative, false, true},
        {"relative, parent moves", ParticlePositionType::Relative, true, false},
        {"grouped, emitter moves", ParticlePositionType::Grouped, false, false},
        {"grouped, parent moves", ParticlePositionType::Grouped, true, false},
    };
    const Vec2 start(200, 480), moved(440, 480);
    for (const PositionTypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* holder = Node::create();
        ParticleSystem* ps = ParticleSystem::create(fixture("embedded.plist"));
        ASSERT_NE(ps, nullptr);
        ps->setPositionType(c.type);
        ps->setPosition(start);
        holder->addChild(ps);
        scene->addChild(holder);
        driver.advance(0.2f); // the burst is out and stands still
        if (c.moveParent)
            holder->setPosition(moved - start);
        else
            ps->setPosition(moved);
        driver.capture();
        Color4B atStart = driver.pixelAtDesign(start), atMoved = driver.pixelAtDesign(moved);
        Color4B red(255, 0, 0, 255), black(0, 0, 0, 255);
        EXPECT_EQ(c.staysBehind ? atStart : atMoved, red); // the embedded picture is red
        EXPECT_EQ(c.staysBehind ? atMoved : atStart, black);
        // Takes this case's particles off the scene; left there, they would colour the sample
        // points of the next case.
        holder->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, RadialParticlesCircleOnTheirRadius) {
    ParticleSystem* ps = ParticleSystem::create(fixture("circling.plist"));
    ASSERT_NE(ps, nullptr);
    const Vec2 centre(320, 480);
    ps->setPosition(centre);
    scene->addChild(ps);
    driver.advance(0.5f);
    RefPtr<Image> frame = driver.capture();
    ASSERT_TRUE(frame);
    int litPixels = 0, offCircle = 0;
    for (int y = 0; y < frame->getHeight(); ++y)
        for (int x = 0; x < frame->getWidth(); ++x)
            if (lit(frame->getPixel(x, y))) {
                ++litPixels;
                // Adding 0.5 takes the pixel's centre, and convertToGL turns the top-left origin
                // of the image into the bottom-left one that the emitter's position uses.
                Vec2 design = Director::getInstance()->convertToGL({x + 0.5f, y + 0.5f});
                float d = design.distance(centre);
                // A square 10 wide reaches 5 to its sides and about 7.1 to its corners, so even a
                // rotated one stays between 92.9 and 107.1 from the centre.
                if (d < 92 || d > 108) // radius 100, particles 10 wide
                    ++offCircle;
            }
    // Without this check an empty frame would pass, as it has no pixel off the circle.
    EXPECT_GT(litPixels, 1000);
    EXPECT_EQ(offCircle, 0);
}

TEST_F(ParticleSystemTest, TheSeedReplaysTheParticles) {
    auto run = [&](uint32_t seed) {
        // The seed is set before the system is created, so each run starts from the same random
        // state.
        Clock::setRandomSeed(seed);
        ParticleSystem* ps = ParticleSystem::create(fixture("circling.plist"));
        // EXPECT with a plain return is used because ASSERT cannot stand in a lambda that returns
        // a value.
        EXPECT_NE(ps, nullptr);
        if (!ps)
            return std::vector<uint8_t>();
        ps->setPosition(320, 480);
        scene->addChild(ps);
        driver.advance(0.3f);
        RefPtr<Image> frame = driver.capture();
        // Taken off so that the next run's frame shows its own system alone.
        ps->removeFromParent();
        return std::vector<uint8_t>(frame->getData(), frame->getData() + frame->getDataLen());
    };
    // The runs go from left to right. Seed 8 between the two runs of 7 shows that the replay
    // depends on the seed and not on what ran before.
    std::vector<uint8_t> first = run(7), other = run(8), again = run(7);
    // Compared as a plain bool, so a failure does not print whole frames of bytes.
    EXPECT_TRUE(first == again);
    EXPECT_FALSE(first == other);

    // Two systems made under one seed still differ from each other.
    Clock::setRandomSeed(9);
    RefPtr<ParticleSystem> a = ParticleSystem::create(fixture("circling.plist"));
    RefPtr<ParticleSystem> b = ParticleSystem::create(fixture("circling.plist"));
    scene->addChild(a.get());
    scene->addChild(b.get());
    driver.advance(0.3f);
    // One system is hidden for each capture, so each frame shows the other alone at the same
    // moment.
    a->setVisible(false);
    RefPtr<Image> frameB = driver.capture();
    a->setVisible(true);
    b->setVisible(false);
    RefPtr<Image> frameA = driver.capture();
    EXPECT_FALSE(std::equal(frameA->getData(), frameA->getData() + frameA->getDataLen(), frameB->getData()));
}

TEST_F(ParticleSystemTest, HandMadeSystemNeverHoldsMoreThanItsTotal) {
    ParticleSystem* ps = ParticleSystem::createWithTotalParticles(10);
    ASSERT_NE(ps, nullptr);
    ps->setLife(5);
    ps->setEmissionRate(1000);
    ps->setStartSize(30);
    ps->setPosition(320, 480);
    scene->addChild(ps);
    driver.advance(0.5f);
    // 1000 a second for 0.5 s would make 500, and with a life of 5 s none has died, so it is the
    // total of 10 that holds the count down.
    EXPECT_EQ(ps->getParticleCount(), 10u);
    EXPECT_TRUE(lit(driver.capture()->getPixel(320, 480))); // the default dot is white in the middle
    // Lowering the total below the live count drops the surplus at once, with no step between.
    ps->setTotalParticles(4);
    EXPECT_EQ(ps->getParticleCount(), 4u);
}

// One broken plist and the piece of text its log line has to contain.
struct BadFileCase {
    const char* name;
    std::string body; // inside <dict>, or a whole document when it starts with '<?'
    const char* reason;
};

TEST_F(ParticleSystemTest, MalformedFilesGiveNullAndOneLogLine) {
    const BadFileCase cases[] = {
        {"not a dict", "<?xml version=\"1.0\"?><plist><array/></plist>", "root is not a <dict>"},
        {"no maxParticles", "<key>life</key><real>1</real>", "maxParticles is missing"},
        {"too many particles", "<key>maxParticles</key><integer>1000000</integer>",
         "maxParticles is outside"},
        {"unknown emitter",
         "<key>maxParticles</key><integer>5</integer><key>emitter</key><string>spiral</string>",
         "emitter is neither"},
        {"short colour",
         "<key>maxParticles</key><integer>5</integer><key>startColor</key><string>{1,0,0}</string>",
         "startColor is not of the form {r,g,b,a}"},
        {"colour out of range",
         "<key>maxParticles</key><integer>5</integer><key>endColor</key><string>{1,0,0,2}</string>",
         "outside 0..1"},
        {"negative life", "<key>maxParticles</key><integer>5</integer><key>life</key><real>-1</real>",
         "life is below"},
        {"number as text", "<key>maxParticles</key><integer>5</integer><key>speed</key><string>fast</string>",
         "speed is not a <real>"},
        {"bad blend", "<key>maxParticles</key><integer>5</integer><key>blend</key><string>screen</string>",
         "blend"},
        {"missing texture",
         "<key>maxParticles</key><integer>5</integer><key>texture</key><string>nothere.png</string>",
         "texture \"nothere.png\" not found"},
        {"texture data not base64",
         "<key>maxParticles</key><integer>5</integer><key>textureData</key><string>@@@</string>",
         "textureData is not base64"},
        {"texture data not a picture",
         "<key>maxParticles</key><integer>5</integer><key>textureData</key><data>aGVsbG8=</data>",
         "textureData"},
    };
    TempDir dir;
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // rfind with position 0 can match at the very start only, so this asks whether the body
        // begins with "<?".
        std::string text = c.body.rfind("<?", 0) == 0
                               ? c.body
                               : "<?xml version=\"1.0\"?><plist><dict>" + c.body + "</dict></plist>";
        std::string path = dir.write("bad.plist", text);
        // Cleared for each case, so the count of one below belongs to this file alone.
        driver.clearLog();
        EXPECT_EQ(ParticleSystem::create(path), nullptr);
        // ASSERT, because the next lines index the first log line.
        ASSERT_EQ(driver.logLines().size(), 1u);
        EXPECT_NE(driver.logLines()[0].find(path), std::string::npos) << driver.logLines()[0];
        EXPECT_NE(driver.logLines()[0].find(c.reason), std::string::npos) << driver.logLines()[0];
    }
}

} // namespace
