// The screen tour: for each frame size, launches the game, visits every stop in order and saves
// DIR/<stop>_<width>x<height>.png. Exit status 1 when a stop cannot be reached, a picture not written or
// a placement check fails (a control off screen or on another, a bar button under the coin counter).
// The sizes run from a 3:4 tablet to a 9:20 phone; `game_tour DIR WxH...` tours other sizes instead.
#include "tests/tour/tour.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/io/file_utils.h"
#include "engine/io/settings_store.h"
#include "engine/render/image.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {
/// The longest frame side (pixels) the tour accepts; larger frames outgrow the software renderer's memory.
constexpr int MAX_FRAME_SIDE = 4096;
} // namespace

namespace tour {

namespace {

// The name serves twice: as the start of the picture's file name and in the error lines, so two
// stops with the same name would write to the same picture.
struct NamedStop {
    // Points to a string literal from the table, so nothing has to free it.
    const char* name;
    // A plain function pointer, so a stop can carry no data of its own; what it needs comes
    // through the Session or the engine's singletons.
    Stop stop;
};

/// Every screen and pop-up there is, in the order the tour reaches them.
constexpr NamedStop STOPS[] = {
    {"splash", splash},
    {"loading", loadingLayer},
    {"yes_no_dialog", yesNoDialog},
    {"item_grid", itemGrid},
    {"button_bar", buttonBar},
    {"button_bar_fold_open", buttonBarFoldOpen},
    {"button_bar_preview", buttonBarPreview},
    {"photo_preview", photoPreview},
    {"share_reward", shareReward},
    {"map_button_bar", mapButtonBar},
    {"tutorial_guide", tutorialGuide},
    {"coin_counter", coinCounter},
    {"collectables", collectables},
    {"reward_coins", rewardCoins},
    {"reward_item_card", rewardItemCard},
    {"level_up_gifts", levelUpGifts},
    {"level_up_gifts_open", levelUpGiftsOpen},
    {"daily_bonus", dailyBonus},
    {"free_store", freeStore},
    {"free_store_button", freeStoreButton},
    {"home", homeScreen},
    {"map_gender", mapGenderQuestion},
    {"map_gender_chosen", mapGenderChosen},
    {"map_age", mapAgeQuestion},
    {"phone_call_ringing", phoneCallRinging},
    {"phone_call_talking", phoneCallTalking},
    {"phone_call_aside", phoneCallAside},
    {"town_map", townMap},
    {"map_messages", mapMessages},
    {"map_settings", mapSettings},
    {"rate_us", rateUsPrompt},
    {"spa", spa},
    {"spa_page1_before", spaPage1Before},
    {"spa_page1_after", spaPage1After},
    {"spa_page2_before", spaPage2Before},
    {"spa_page2_after", spaPage2After},
    {"spa_page3_before", spaPage3Before},
    {"spa_page3_after", spaPage3After},
    {"spa_page4_before", spaPage4Before},
    {"spa_page4_after", spaPage4After},
    {"spa_page5_before", spaPage5Before},
    {"spa_page5_after", spaPage5After},
    {"spa_page6_before", spaPage6Before},
    {"spa_page6_after", spaPage6After},
    {"spa_page7_before", spaPage7Before},
    {"spa_page7_after", spaPage7After},
    {"spa_page8_before", spaPage8Before},
    {"spa_page8_after", spaPage8After},
    {"spa_page9_before", spaPage9Before},
    {"spa_page9_after", spaPage9After},
    {"spa_page10_before", spaPage10Before},
    {"spa_page10_after", spaPage10After},
    {"kitchen_ingredient", kitchenIngredient},
    {"kitchen_pour", kitchenPour},
    {"kitchen_stir", kitchenStir},
    {"kitchen_spoon", kitchenSpoon},
    {"kitchen_done", kitchenDone},
    {"diy_shapes", diyShapes},
    {"diy_fill", diyFill},
    {"diy_decorate", diyDecorate},
    {"diy_box", diyBox},
    {"diy_ribbon", diyRibbon},
    {"diy_closed", diyClosed},
    {"diy_preview", diyPreview},
    {"diy_reward", diyReward},
    {"make_up_table", makeUpTable},
    {"make_up_page1_before", makeUpPage1Before},
    {"make_up_page1_after", makeUpPage1After},
    {"make_up_page2_before", makeUpPage2Before},
    {"make_up_page2_after", makeUpPage2After},
    {"make_up_page3_before", makeUpPage3Before},
    {"make_up_page3_after", makeUpPage3After},
    {"make_up_page4_before", makeUpPage4Before},
    {"make_up_page4_after", makeUpPage4After},
    {"make_up_page5_before", makeUpPage5Before},
    {"make_up_page5_after", makeUpPage5After},
    {"make_up_page6_before", makeUpPage6Before},
    {"make_up_page6_after", makeUpPage6After},
    {"make_up_page7_before", makeUpPage7Before},
    {"make_up_page7_after", makeUpPage7After},
    {"make_up_page8_before", makeUpPage8Before},
    {"make_up_page8_after", makeUpPage8After},
    {"make_up_page9_before", makeUpPage9Before},
    {"make_up_page9_after", makeUpPage9After},
    {"make_up_page10_before", makeUpPage10Before},
    {"make_up_page10_after", makeUpPage10After},
    {"make_up_page11_before", makeUpPage11Before},
    {"make_up_page11_after", makeUpPage11After},
    {"make_up_page12_before", makeUpPage12Before},
    {"make_up_page12_after", makeUpPage12After},
    {"dress_up_room", dressUpRoom},
    {"dress_up_dress_grid", dressUpDressGrid},
    {"dress_up_top_again", dressUpTopAgain},
    {"dress_man_room", dressManRoom},
    {"airport_picker", airportPicker},
    {"airport_too_few_coins", airportTooFewCoins},
    {"airport_photo_set", airportPhotoSet},
    {"airport_photo", airportPhoto},
};

// Frame size in pixels. An aggregate without default values, so a plain local of this type has to
// be brace-initialised before it is read.
struct FrameSize {
    int width, height;
};
/// The design size, a 9:16 and a 9:20 phone, a 10:16 and a 3:4 tablet.
constexpr FrameSize SIZES[] = {{640, 960}, {1080, 1920}, {1080, 2400}, {1200, 1920}, {1536, 2048}};

// Plays the whole tour once in a fresh driver and game, and answers false when anything went wrong
// on the way. Apart from a missing GL context, a failure only clears `ok` and the run goes on, so
// one run reports as many faults as it can.
bool runAtSize(const std::filesystem::path& dir, FrameSize size) {
    // Declared before the application and the session, so it is destroyed after both; the session
    // keeps only a reference to it.
    testing_support::EngineDriver driver(size.width, size.height);
    // Checked before the game is created, so this early return leaves neither an application nor a
    // settings file to clear up.
    if (!driver.glReady()) {
        std::fprintf(stderr, "game_tour: no GL context\n");
        return false;
    }
    // Without GAME_ASSETS the path is the relative "assets", which depends on the directory the
    // tour is started from. It is set before launch, so the game's first file look-ups already use
    // it.
    const char* assets = std::getenv("GAME_ASSETS");
    engine::FileUtils::getInstance().setDefaultResourceRootPath(assets ? assets : "assets");
    // A settings file of the tour's own, empty at each size, so every run starts as a first install.
    const std::filesystem::path settings = dir / ".tour-settings.json";
    // Does nothing when there is no such file, as on the first size in a new directory. It covers
    // the file left by a run that ended before the clean-up at the bottom.
    std::filesystem::remove(settings);
    // Has to come before the game is created and launched; the stops that write settings then
    // reach this file too.
    engine::SettingsStore::getInstance().setFilePath(settings.string());

    // Held by pointer so that it can be destroyed at a chosen point below, ahead of the end of the
    // function.
    std::unique_ptr<engine::Application> app(createGameApplication());
    app->applicationDidFinishLaunching();
    // One session serves all stops of this size. Nothing is reset between them, so each stop
    // depends on the screen and settings left by those before it, and moving a line in STOPS can
    // break later stops.
    Session session(driver);
    bool ok = true;
    for (const NamedStop& stop : STOPS) {
        // A missed stop gets neither checks nor a picture, as the screen is not the one its name
        // promises. The tour still tries the next stop from wherever the game now stands, so one
        // miss may bring others after it; the first one reported is the place to start looking.
        if (!stop.stop(session)) {
            std::fprintf(stderr, "game_tour: stop %s not reached at %dx%d\n", stop.name, size.width,
                         size.height);
            ok = false;
            continue;
        }
        // The checks are separate statements and not joined with &&, so a failure in one does not
        // keep the others from reporting. None of them prevents the picture, which then shows the
        // fault.
        if (!barButtonsClear(stop.name, size.width, size.height))
            ok = false;
        if (!dressLayoutClear(stop.name, size.width, size.height))
            ok = false;
        if (!controlsClear(stop.name, size.width, size.height))
            ok = false;
        if (!trayClear(stop.name, size.width, size.height))
            ok = false;
        // For example, stop "home" at 640 by 960 gives home_640x960.png. The size in the name
        // keeps the runs of one tour from overwriting each other's pictures.
        const std::string file = (dir / (std::string(stop.name) + "_" + std::to_string(size.width) + "x" +
                                         std::to_string(size.height) + ".png"))
                                     .string();
        // Taken after the node checks, none of which advances the game here, so picture and checks
        // describe the same moment.
        engine::RefPtr<engine::Image> frame = driver.capture();
        // A null frame is passed over here and counted as a failure by the next test, which
        // reports it as a picture that cannot be written.
        if (frame && !frameCovered(stop.name, *frame))
            ok = false;
        if (!frame || !frame->saveToFile(file)) {
            std::fprintf(stderr, "game_tour: cannot write %s\n", file.c_str());
            ok = false;
        } else {
            // Only saved pictures go to stdout while faults go to stderr, so stdout can be read as
            // the list of files.
            std::printf("%s\n", file.c_str());
        }
    }
    // The order matters: the director is reset while the application still exists, then the
    // application goes, and the driver goes last when the function returns.
    engine::Director::getInstance()->reset();
    app.reset();
    std::filesystem::remove(settings);
    return ok;
}

} // namespace

// Asks the director for the running scene on each call, so it keeps working after a scene switch.
// Callers should look a node up again after advancing time and not keep the pointer.
engine::Node* Session::find(const std::string& name) const {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->findByName(name) : nullptr;
}

// Only sends the tap; the stop has to advance the session afterwards to give the game time to
// react. Visibility is not tested, so true means that the node exists, not that the player can see
// it.
bool Session::tapNode(const std::string& name) {
    engine::Node* node = find(name);
    if (!node) {
        std::fprintf(stderr, "game_tour: no node %s to tap\n", name.c_str());
        return false;
    }
    // Half the content size is the centre in the node's own space: a 100 by 40 node is tapped at
    // (50, 20), which is then converted so that the position and scale of its parents count.
    const engine::Size s = node->getContentSize();
    _driver.tap(node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2)));
    return true;
}

} // namespace tour

int main(int argc, char** argv) {
    // Status 2 stands for a wrong command line, apart from the 1 of a tour that found faults.
    if (argc < 2) {
        std::fprintf(stderr, "usage: game_tour DIR [WIDTHxHEIGHT...]\n");
        return 2;
    }
    std::vector<tour::FrameSize> sizes;
    for (int i = 2; i < argc; ++i) {
        tour::FrameSize size{};
        char tail = 0;
        // The extra %c catches trailing text: "540x1200" fills two fields and passes, "540x1200px"
        // fills three and "540" only one, so both are refused. The limits are read only once both
        // numbers have been filled in.
        if (std::sscanf(argv[i], "%dx%d%c", &size.width, &size.height, &tail) != 2 || size.width < 1 ||
            size.height < 1 || size.width > MAX_FRAME_SIDE || size.height > MAX_FRAME_SIDE) {
            std::fprintf(stderr, "game_tour: %s is not a frame size such as 540x1200\n", argv[i]);
            return 2;
        }
        // All arguments are parsed before the first run, so a typing error in the last one stops
        // the tour before any picture is made.
        sizes.push_back(size);
    }
    // Sizes on the command line replace the built-in list and are not added to it.
    if (sizes.empty())
        sizes.assign(std::begin(tour::SIZES), std::end(tour::SIZES));
    // Made absolute once, so the printed paths are complete and later changes of the working
    // directory do not matter.
    const std::filesystem::path dir = std::filesystem::absolute(argv[1]);
    // Also creates missing parent directories and accepts an existing one. It has to precede the
    // runs, which put their settings file and pictures there.
    std::filesystem::create_directories(dir);
    engine::setLogEcho(false);
    bool ok = true;
    // The call stands to the left of && so that it runs for each size; the other way round, the
    // first failure would skip all sizes after it.
    for (const tour::FrameSize& size : sizes)
        ok = tour::runAtSize(dir, size) && ok;
    return ok ? 0 : 1;
}
