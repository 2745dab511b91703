#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "platform/store/stored_values.h"
#include "state/stored_keys.h"
#include "support/run_realm.h"
#include "support/temp_content.h"

using testing_support::runRealm;

// `realm autoplay` plays the whole campaign through the game's controls. On this machine the
// full campaign from a fresh data folder takes about 13 s of machine time (some 1310 s of game
// time, some 94 steps), so the tests play it whole.

namespace {

struct Progress {
    int held = -1, seats = -1;
};

// The progress of every step line, in order: "points held H of N, seats taken S of 4".
std::vector<Progress> progressOf(const std::string& log) {
    static const std::regex step(R"(points held (\d+) of \d+, seats taken (\d+) of \d+)");
    std::vector<Progress> out;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), step); it != std::sregex_iterator();
         ++it)
        out.push_back({std::stoi((*it)[1]), std::stoi((*it)[2])});
    return out;
}

// Runs `realm autoplay` and SIGKILLs it once it has printed `lines` lines, as a phone's system
// kills a game; returns what it printed. `killed` says whether it was still running then.
std::string runAndKill(const std::string& data, int lines, bool& killed) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return "pipe failed";
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeEnds[1], 1);
        dup2(pipeEnds[1], 2);
        close(pipeEnds[0]);
        execl(REALM_BINARY_PATH, REALM_BINARY_PATH, "autoplay", "--data", data.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    FILE* out = fdopen(pipeEnds[0], "r");
    std::string log;
    char buffer[4096];
    int seen = 0;
    killed = false;
    while (fgets(buffer, sizeof buffer, out)) {
        log += buffer;
        if (++seen == lines) {
            kill(pid, SIGKILL);
            killed = true;
            break;
        }
    }
    fclose(out);
    int status = 0;
    waitpid(pid, &status, 0);
    return log;
}

}  // namespace

TEST(Autoplay, PlaysTheWholeCampaignToTheEndScreenFromAFreshDataFolder) {
    testing_support::TempFolder data;
    int code = 0;
    std::string out = runRealm("autoplay --data " + data.path().string(), code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_EQ(out.find("error:"), std::string::npos) << out;
    // The road of a campaign: troops bought, villages founded and upgraded, spells forged and
    // cast, mana refilled, the seats taken, the summary and the end.
    for (const char* part :
         {"the armory unlocks Spearman, Footman",
          "the battle of Brookford in 'Green valley' is won", ": found a village at Brookford",
          ": forge a spell in the amulet", "the hero casts slot A", ": refill mana at the well",
          ": upgrade ", "(battle level", "the seat of its kingdom", "every seat is taken",
          "the campaign is won | units deployed", ", score ", ", rank ",
          "'End screen' shows; the campaign is played to its end"})
        EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out;
    // Every step prints the kingdom's figures and the progress, which never goes back.
    auto steps = progressOf(out);
    ASSERT_GT(steps.size(), 20u) << out;
    EXPECT_EQ(steps.front().held, 0);
    EXPECT_EQ(steps.back().seats, 4) << out;
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_GE(steps[i].held, steps[i - 1].held) << "step " << i + 1;
    EXPECT_NE(out.find("treasury "), std::string::npos);
    EXPECT_NE(out.find(", mana "), std::string::npos);
}

// Killed at three instants and started again on the same folder each time, it goes on from
// where the campaign stood (never from the start) and still ends at "End screen".
TEST(Autoplay, KilledThreeTimesItGoesOnFromWhereTheCampaignStood) {
    testing_support::TempFolder data;
    int heldBefore = 0, seatsBefore = 0;
    for (int lines : {90, 150, 120}) {
        bool killed = false;
        std::string out = runAndKill(data.path().string(), lines, killed);
        ASSERT_TRUE(killed) << "the run ended before its kill at line " << lines << "\n" << out;
        auto steps = progressOf(out);
        ASSERT_FALSE(steps.empty()) << out;
        EXPECT_GE(steps.front().held, heldBefore)
            << "the run after a kill starts from what was held\n"
            << out;
        EXPECT_GE(steps.front().seats, seatsBefore) << out;
        heldBefore = steps.back().held;
        seatsBefore = steps.back().seats;
    }
    EXPECT_GT(heldBefore, 3) << "the three runs together got on with the campaign";
    int code = 0;
    std::string out = runRealm("autoplay --data " + data.path().string(), code);
    ASSERT_EQ(code, 0) << out;
    auto steps = progressOf(out);
    ASSERT_FALSE(steps.empty()) << out;
    EXPECT_GE(steps.front().held, heldBefore) << out;
    EXPECT_NE(out.find("'End screen' shows"), std::string::npos) << out;
}

// Stopped after the first seat, the campaign is found again where it stood by the next run;
// when the Rebels are about to invade then, the first thing done is paying to keep them off.
TEST(Autoplay, StopsAfterTheSeatsAskedForAndPaysToKeepANearInvasionOff) {
    testing_support::TempFolder data;
    int code = 0;
    std::string out = runRealm("autoplay --until seat1 --data " + data.path().string(), code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("stopped as asked after 1 seats"), std::string::npos) << out;
    EXPECT_EQ(out.find("'End screen'"), std::string::npos) << out;
    {
        auto store = platform::StoredValues::open(data.path());
        store->writeInt(state::keys::Money, 900);
        store->writeInt(state::keys::Percent, 85);
        // The seat's battle costs troops, and healing comes before a tribute: a healed army
        // leaves the invasion the first thing to see to.
        store->writeInt(state::keys::ArmyInjury, 0);
        store->writeInt(state::keys::Losses, 0);
    }
    out = runRealm("autoplay --until seat2 --data " + data.path().string(), code);
    ASSERT_EQ(code, 0) << out;
    auto steps = progressOf(out);
    ASSERT_FALSE(steps.empty()) << out;
    EXPECT_EQ(steps.front().seats, 1) << out;
    EXPECT_NE(out.find("step 1: pay to keep an invasion off: it is near (85%)"), std::string::npos)
        << out;
    // The Rebels stand at level 1, which a tribute cannot lower: time is bought instead.
    EXPECT_NE(out.find("autoplay: paid time bought from every kingdom"), std::string::npos) << out;
    EXPECT_NE(out.find("stopped as asked after 2 seats"), std::string::npos) << out;
}

TEST(Autoplay, HelpListsTheOptionsAndABadOneIsNamed) {
    int code = 0;
    std::string help = runRealm("autoplay --help", code);
    EXPECT_EQ(code, 0);
    for (const char* option : {"--data DIR", "--seed N", "--until seatN"})
        EXPECT_NE(help.find(option), std::string::npos) << help;
    std::string bad = runRealm("autoplay --until seat5", code);
    EXPECT_EQ(code, 2);
    EXPECT_NE(bad.find("--until takes seat1, seat2, seat3 or seat4, not 'seat5'"),
              std::string::npos)
        << bad;
}
