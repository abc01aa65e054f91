/*
 * Keeps the shared event journal and defines the probe callbacks that are not inline. Components
 * append lines through note, and a test drains them with takeJournal. A listener registered during
 * static initialisation clears the journal before each test, so tests do not see one another's
 * events.
 */
#include "probes.h"

#include <gtest/gtest.h>

namespace coretest {

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

namespace {
// Every test starts with an empty journal, whatever the previous one left (its world's
// teardown writes OnDisable and OnDestroy lines too).
class JournalReset : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { journal().clear(); }
};
const bool journalResetInstalled = [] {
    // The listener list takes ownership of the object, so nothing here deletes it.
    testing::UnitTest::GetInstance()->listeners().Append(new JournalReset);
    return true;
}();
} // namespace

std::vector<std::string> takeJournal() {
    std::vector<std::string> out;
    // Swapping with an empty vector hands over the lines and clears the journal in one step.
    out.swap(journal());
    return out;
}

void note(const eng::Component& c, std::string_view event) {
    journal().push_back(c.object().name() + ":" + std::string(event));
}

std::string dataDir() {
    return CORE_TEST_DATA;
}

void Probe::Start() {
    note(*this, "Start");
    ++starts;
    startFrame = eng::clock().frameCount();
}

void UpdateProbe::Update() {
    // The post-increment makes the test true on the first call only, while still counting each
    // one.
    if (updates++ == 0) firstUpdateFrame = eng::clock().frameCount();
}

eng::Handle<Manager> Manager::Instance;
int Manager::awakes = 0;
int Manager::starts = 0;
int Manager::destroys = 0;

void Manager::Awake() {
    ++awakes;
    // A duplicate has already been counted in awakes; it returns before it can replace Instance or
    // be kept across loads.
    if (Instance && Instance.get() != this) {
        eng::destroy(&object());
        return;
    }
    Instance = this;
    eng::World::require().keepAcrossLoads(&object());
}

} // namespace coretest
