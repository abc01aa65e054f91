// The committed sound set: the generator still produces exactly the committed files, every clip
// in the manifest loads, is audible and not clipped, and the indexed cues have the entries the
// game's callers index.
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// GAME_CONTENT_DIR is supplied from outside this code as a string macro. The manifest's "file"
// values and the generator's output paths are both resolved relative to this folder.
fs::path audioDir() {
    return fs::path(GAME_CONTENT_DIR) / "audio";
}

// Binary mode keeps the bytes exact, so the strings can be compared as file contents. A file that
// cannot be opened gives an empty string, not an error.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Parsing throws on an empty or malformed manifest, which gtest reports as a failure of the
// calling test. Each call returns a fresh document, so references taken into it live only as long
// as the caller's copy.
json manifest() {
    return json::parse(readAll(audioDir() / "manifest.json"));
}

TEST(AudioContent, GeneratorReproducesTheCommittedFiles) {
    const fs::path out = fs::temp_directory_path() / ("audio_content_regen_" + std::to_string(getpid()));
    // The process id keeps parallel runs apart, but ids get reused. Leftovers from an earlier run
    // would otherwise count as generated.
    fs::remove_all(out);
    // The paths are quoted so that spaces survive the shell. Only standard output is discarded;
    // error messages still reach the test log.
    const std::string command = std::string("\"") + SFXGEN_EXE + "\" --out \"" + out.string() +
                                "\" --voice-lines \"" + VOICE_LINES + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::set<std::string> generated;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        const std::string rel = fs::relative(entry.path(), out).string();
        generated.insert(rel);
        const fs::path committed = audioDir() / rel;
        // This must stop the test before the comparison, because readAll would turn a missing file
        // into an empty string.
        ASSERT_TRUE(fs::exists(committed)) << rel << " is generated but not committed";
        EXPECT_TRUE(readAll(entry.path()) == readAll(committed))
            << rel << " differs from the committed file; run sfxgen --out content/audio and commit";
    }
    // The reverse direction finds orphans in these three folders. The voice folder is checked
    // against the manifest in the next test instead.
    for (const char* folder : {"sfx", "music", "ambience"})
        for (const auto& entry : fs::directory_iterator(audioDir() / folder)) {
            const std::string rel = fs::relative(entry.path(), audioDir()).string();
            EXPECT_TRUE(generated.count(rel)) << rel << " is committed but no longer generated";
        }
    fs::remove_all(out);
}

TEST(AudioContent, EveryClipLoadsIsAudibleAndNotClipped) {
    const json m = manifest();
    std::set<std::string> voiceFiles;
    for (const json& c : m.at("clips")) {
        const std::string file = c.at("file");
        SCOPED_TRACE(file);
        const auto result = eng::AudioClip::loadFile((audioDir() / file).string());
        // A failed load has to end the test here, since the clip is dereferenced on the next line.
        ASSERT_TRUE(result) << result.error;
        const eng::AudioClip& clip = *result.clip;
        const std::string kind = c.at("kind");
        if (kind == "sfx") {
            EXPECT_EQ(clip.frequency(), 22050);
            EXPECT_EQ(clip.channels(), 1);
        } else if (kind == "music") {
            EXPECT_EQ(clip.channels(), 2);
        } else if (kind == "voice") {
            EXPECT_EQ(clip.channels(), 1);
            voiceFiles.insert(fs::path(file).filename().string());
        }
        EXPECT_GT(clip.length(), 0.03);
        // The sum is a double because squares grow fast: two samples of 32767 already exceed the
        // range of a 32-bit int.
        double sum = 0;
        size_t atFullScale = 0;
        for (int16_t s : clip.samples()) {
            sum += static_cast<double>(s) * s;
            if (s >= 32700 || s <= -32700) ++atFullScale;
        }
        // Dividing by 32768 puts the level on a 0 to 1 scale, so the 0.01 limit is an RMS of about
        // 328 in sample units. A clip without samples gives 0/0, and the NaN fails the comparison
        // too.
        const double rms = std::sqrt(sum / clip.samples().size()) / 32768.0;
        EXPECT_GT(rms, 0.01) << "nearly silent";
        EXPECT_EQ(atFullScale, 0u) << "clipped";
    }
    for (const auto& entry : fs::directory_iterator(audioDir() / "voice"))
        EXPECT_TRUE(voiceFiles.count(entry.path().filename().string()))
            << entry.path().filename() << " is not in the voice table";
}

TEST(AudioContent, IndexedCuesHaveTheEntriesCallersUse) {
    const json m = manifest();
    std::set<std::string> names;
    for (const json& c : m.at("clips"))
        names.insert(c.at("name").get<std::string>());
    const json& cues = m.at("cues");
    // Callers use fixed indices, so a minimum of 5 means that indices 0 to 4 must exist. Longer
    // lists are fine.
    struct Need {
        const char* component;
        const char* field;
        size_t entries; // at least
    };
    for (const Need& n :
         {Need{"SoundHandlerScript", "buttonClicks", 5},
          Need{"SoundHandlerScript", "missionCompleteFailedClips", 2},
          Need{"SoundHandlerScript", "weaponFireSfx", 18}, Need{"SoundHandlerScript", "gameplayBG", 1},
          Need{"SoundHandlerScript", "takingLosingLead", 2}, Need{"DancePlayerHandler", "danceSFX", 5},
          Need{"explosionForce", "explodeSounds", 2}, Need{"playercontroller", "hurtsounds", 2}}) {
        SCOPED_TRACE(std::string(n.component) + "." + n.field);
        // The array check is needed besides the size check: a plain JSON string has size 1 and
        // would pass where one entry is enough.
        ASSERT_TRUE(cues.at(n.component).at(n.field).is_array());
        EXPECT_GE(cues.at(n.component).at(n.field).size(), n.entries);
    }
    // Goes through the whole cue table, not just the fields listed above. A field holding a single
    // name is wrapped in an array so that both shapes share one loop.
    for (const auto& [component, fields] : cues.items())
        for (const auto& [field, value] : fields.items())
            for (const json& name : value.is_array() ? value : json::array({value}))
                EXPECT_TRUE(names.count(name.get<std::string>()))
                    << component << "." << field << ": " << name;
    EXPECT_EQ(m.at("cues").at("SoundHandlerScript").at("missionCompleteFailedClips"),
              json::array({"jingle_victory", "jingle_defeat"})); // 0 victory, 1 defeat
}

} // namespace
