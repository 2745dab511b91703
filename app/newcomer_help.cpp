#include "newcomer_help.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "options.h"
#include "platform/core/content_library.h"

const char* const kRunHelp =
    "usage: realm run --scene NAME [options]   a scene headless at 1/60 s a frame, printing its "
    "log\n"
    "  --scene NAME        the scene to run (the campaign map is \"Campaing\")\n"
    "  --seconds S         how long to run (default 10)\n"
    "  --seed N            the random seed (default 1)\n"
    "  --input FILE        play an input script (docs/input-scripts.md)\n"
    "  --data DIR          the data folder (default: a fresh scratch folder, so no save is "
    "touched)\n"
    "  --dump FILE         write the scene as JSON at the end\n"
    "  --render            render offscreen (no display needed)\n"
    "  --screenshot FILE   with --render: write the last frame as PNG\n"
    "  --window WxH        with --render: the screen size in pixels (default 1920x1080)\n"
    "  --density D         screen pixels a point (default 1; a phone is 2 or 3): the\n"
    "                      interface keeps its controls a finger's size in points\n"
    "  --safe-area L,T,R,B points a phone's notch and corners keep at each edge (default\n"
    "                      0,0,0,0); the interface stays inside them\n"
    "  --mobile            play the battles as on a touch phone: a camera joystick moves\n"
    "                      the view, and the words speak of a finger, not a mouse (the\n"
    "                      phone's screen size comes from --window and --density)\n"
    "  --frame-time F      seconds a frame (default 1/60)\n"
    "  --content DIR       another content folder\n";

const char* const kPlayHelp =
    "usage: realm play [options]   the game in a window; the mouse acts as a finger, the wheel "
    "as a pinch\n"
    "  --scene NAME        start at this scene (default: the first of content/build.json)\n"
    "  --window WxH        the window size in pixels (default 1280x720, at most the display)\n"
    "  --density D         screen pixels a point (default 1; a phone is 2 or 3)\n"
    "  --safe-area L,T,R,B points a phone's notch and corners keep at each edge (default 0)\n"
    "  --mobile            play the battles as on a touch phone: a camera joystick moves\n"
    "                      the view, and the words speak of a finger, not a mouse (the\n"
    "                      phone's screen size comes from --window and --density)\n"
    "  --screenshot FILE   write frame N as PNG and stop (needs --frames N)\n"
    "  --frames N          stop after N frames\n"
    "  --data DIR          the data folder (default: the player's own, "
    "$XDG_DATA_HOME/realm)\n"
    "  --seed N            the random seed (default 1)\n"
    "  --no-vsync          do not wait for the display between frames\n"
    "  --content DIR       another content folder\n"
    "Without a display: xvfb-run -a ./build/realm play --screenshot F.png --frames N, or\n"
    "./build/realm run --scene NAME --render --screenshot F.png\n";

const char* const kAutoplayHelp =
    "usage: realm autoplay [--data DIR] [--seed N] [--until seat1|seat2|seat3|seat4]\n"
    "\n"
    "Plays the campaign headless through the game's own controls, from what the data folder\n"
    "holds, to the win summary and \"End screen\": villages founded and upgraded, troops bought\n"
    "and placed, spells forged and cast, the army healed, tributes paid, the four seats taken.\n"
    "One line per step gives the kingdom's figures and the progress. The game saves as it\n"
    "goes: a run that is stopped or killed goes on from where the campaign stood when it is\n"
    "started again on the same folder.\n"
    "\n"
    "  --data DIR     the data folder (default: the player's, $XDG_DATA_HOME/realm)\n"
    "  --seed N       the seed of the game's random numbers (default 1)\n"
    "  --until seatN  stop once N of the four seats are taken (for tests)\n"
    "  --help         this text\n"
    "\n"
    "Exit status: 0 when played, 1 naming the step that did not come about, 2 for bad options.\n";

std::string programHelp() {
    return std::string(
               "usage: realm COMMAND [options]   (realm COMMAND --help: one command's options)\n"
               "\n") +
           kPlayHelp + "\n" + kRunHelp + "\n" + kAutoplayHelp +
           "\n"
           "usage: realm validate-content [DIR]   check every scene, template and data asset of\n"
           "  the content folder (default: content); errors name the file and the place\n"
           "\n"
           "usage: realm store dump [--data DIR]   print every stored value: key, type, value\n"
           "  --data DIR     the data folder (default: the player's, $XDG_DATA_HOME/realm)\n"
           "\n"
           "usage: realm bench [FILTER]   run the benchmarks whose names match FILTER (all without "
           "it)\n";
}

// Splits the text at the first x and accepts it only when both sides are whole numbers within the
// limits. For "844x390" the x is at index 3: the first strtol stops there with 844, and the second
// starts at index 4 and reads 390 up to the terminator.
std::optional<WindowSize> parseWindowSize(const std::string& text, std::string& error) {
    // The work is done on a copy, so the error message can quote what the user typed.
    std::string spaced = text;
    // The multiplication sign is two bytes in UTF-8.
    if (size_t at = spaced.find("\xC3\x97"); at != std::string::npos)
        spaced.replace(at, 2, "x");
    size_t x = spaced.find_first_of("xX");
    WindowSize size;
    if (x != std::string::npos) {
        char* end = nullptr;
        size.width = static_cast<int>(std::strtol(spaced.c_str(), &end, 10));
        // The number has to end exactly at the x; "84ax390" stops at index 2 and fails. An empty
        // left side as in "x390" passes here, but its width of 0 is refused by the lower limit.
        bool widthRead = end == spaced.c_str() + x;
        size.height = static_cast<int>(std::strtol(spaced.c_str() + x + 1, &end, 10));
        if (widthRead && x + 1 < spaced.size() && *end == '\0' && size.width >= 64 &&
            size.height >= 64 && size.width <= 16384 && size.height <= 16384)
            return size;
    }
    error = "--window takes WIDTHxHEIGHT in pixels, each from 64 to 16384 (like 844x390), not '" +
            text + "'";
    return std::nullopt;
}

// An absent option gives 1, so the result is empty only when the error has been set.
std::optional<float> densityOption(const Options& options, std::string& error) {
    auto density = options.number("density", 1, error);
    if (!density)
        return std::nullopt;
    // Both ends of the range are accepted. NaN and infinity never get this far, because number()
    // refuses them.
    if (*density < 0.5 || *density > 8) {
        error =
            "--density takes the screen's pixels a point, from 0.5 to 8 (like 2 for a "
            "phone's 844x390 points on 1688x780 pixels)";
        return std::nullopt;
    }
    return static_cast<float>(*density);
}

std::optional<platform::EngineConfig::SafeArea> safeAreaOption(const Options& options,
                                                               std::string& error) {
    platform::EngineConfig::SafeArea area;
    auto text = options.get("safe-area");
    if (!text)
        return area;
    float* edges[] = {&area.left, &area.top, &area.right, &area.bottom};
    const char* at = text->c_str();
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        double value = std::strtod(at, &end);
        bool separated = i < 3 ? *end == ',' : *end == '\0';
        if (end == at || !separated || !(value >= 0 && value <= 400)) {
            error =
                "--safe-area takes the points kept at the left, top, right and bottom edges, "
                "each from 0 to 400, as L,T,R,B (like 44,0,44,21 for a phone lying down), not "
                "'" +
                *text + "'";
            return std::nullopt;
        }
        *edges[i] = static_cast<float>(value);
        at = end + 1;
    }
    return area;
}

std::string sceneNameList(const std::string& contentFolder) {
    std::vector<std::string> names;
    std::error_code failed;
    // Passing the error code makes a missing folder yield an empty loop, and so an empty list,
    // instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(contentFolder) / "scenes", failed)) {
        if (entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    }
    // Directory iteration has no fixed order, so the names are sorted for a steady listing.
    std::sort(names.begin(), names.end());
    std::string list;
    for (const auto& name : names)
        list += "  " + name + "\n";
    return list;
}

bool sceneExists(const std::string& contentFolder, const std::string& name) {
    std::error_code failed;
    return platform::ContentLibrary::isPlainName(name) &&
           std::filesystem::is_regular_file(
               std::filesystem::path(contentFolder) / "scenes" / (name + ".json"), failed);
}

// mkdtemp replaces the six X characters with a unique ending and creates the folder in the same
// step, so two runs at once get different folders. The folder is not removed here and stays after
// the run.
std::string makeScratchDataFolder(std::string& error) {
    std::error_code failed;
    std::filesystem::path base = std::filesystem::temp_directory_path(failed);
    // When the system names no usable temporary folder, /tmp is tried, and a failure there is
    // reported by mkdtemp below.
    if (failed)
        base = "/tmp";
    std::string pattern = (base / "realm-run-XXXXXX").string();
    // mkdtemp writes the final name into its argument, so it needs a writable array that ends in a
    // null character.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        error = "no scratch data folder could be made under " + base.string() + "; pass --data DIR";
        return {};
    }
    return buffer.data();
}
