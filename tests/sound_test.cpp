// SPDX-License-Identifier: GPL-3.0-or-later
// Sound effects and music as the game drives them, on the scripted platform:
// which requests reach the mixer, the end-of-sound message, the cues of a
// salvo with their pauses, the option switches with and without devices, the
// volumes, the random music and its poll, and the release at the end.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "resources/WaveResources.h"
#include "support/ScreenFixture.h"

namespace {

namespace fs = std::filesystem;

// Fixture for sound and music: one wave device and one MIDI device are present, but both options
// start switched off, so each test turns on what it needs or takes a device away first.
class SoundTest : public ScreenTest {
protected:
  SoundTest() {
    // The closing slash matters: the search pattern and the paths of the pieces are formed by
    // appending to this folder.
    HomeDir = "/games/tidereach/";
    Plat.WaveDevices = 1;
    Plat.MidiDevices = 1;
  }

  // "Wave Effects" switched on with a wave device: the mixer is open.
  void SoundsOn() {
    // This flips the option, so the helper may be called only while sounds are off; a second call
    // would switch them off and fail the check below.
    Form.ToggleSound();
    ASSERT_EQ(SoundOn, 1);
    ASSERT_EQ(WaveReady, 1);
  }

  // The channels in the order the sounds were started. Sound n plays on channel n, so the list
  // also tells which sounds were heard.
  std::vector<int> Channels() const {
    std::vector<int> c;
    for (const auto& p : Plat.WavePlays) c.push_back(p.Channel);
    return c;
  }

  // A shooter of player 0 with n rounds assigned to the pending salvo.
  int Shooter(int x, int y, int cls, int n) {
    const int i = Put(x, y, cls, 0);
    // Each call assigns one more round to the salvo that a later acHit or acMiss fires. Two rounds
    // from one ship count the same as one round from each of two.
    for (int k = 0; k < n; ++k) Form.DoWhat(acSalvo, i, 0, 2);
    return i;
  }
};

// ---- The mixer -------------------------------------------------------------

TEST_F(SoundTest, OpeningTheMixerLoadsTheSixResourcesInOrder) {
  SoundsOn();
  EXPECT_EQ(Plat.MixersOpened, 1);
  ASSERT_EQ(Plat.OpenedWaves.size(), 6u);
  for (int n = 0; n < 6; ++n) {
    SCOPED_TRACE(n);
    const TWaveResource& r = WaveResources[n];
    EXPECT_EQ(std::string(r.Name), "WAVE" + std::to_string(n));
    EXPECT_EQ(Plat.OpenedWaves[size_t(n)], std::vector<uint8_t>(r.Data, r.Data + r.Size));
    EXPECT_EQ(Form.WaveSnd[n], n + 1);  // the handle the mixer gave
  }
}

TEST_F(SoundTest, ARequestPlaysWithSoundsOnAndTheMixerOpenOnTheSoundsFreeChannel) {
  struct TCase {
    const char* Name;
    int32_t Sound;
    uint8_t Ready, Busy;
    int Channel;  // of sound n: n, its second channel n + 6, or -1 for none
  };
  const std::vector<TCase> cases = {
      {"on, open, idle", 1, 1, 0, 0},
      {"sounds off", 0, 1, 0, -1},
      {"mixer closed", 1, 0, 0, -1},
      {"still playing: heard again, over itself", 1, 1, 1, 6},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    for (int n = 0; n < 6; ++n) {
      Plat.WavePlays.clear();
      Plat.Sounds.clear();
      Form.WaveSnd[n] = 10 + n;
      SoundOn = c.Sound;
      WaveReady = c.Ready;
      WaveBusy[n] = c.Busy;

      Form.PlayNewWav(n);

      EXPECT_EQ(Plat.Sounds, std::vector<int>{n});  // the cue is asked for either way
      if (c.Channel >= 0) {
        ASSERT_EQ(Plat.WavePlays.size(), 1u);
        EXPECT_EQ(Plat.WavePlays[0].Channel, n + c.Channel);
        EXPECT_EQ(Plat.WavePlays[0].Wave, 10 + n);
        EXPECT_EQ(WaveBusy[n + c.Channel], 1);
      } else {
        EXPECT_TRUE(Plat.WavePlays.empty());
        EXPECT_EQ(WaveBusy[n], c.Busy);
      }
      WaveBusy[n] = WaveBusy[n + 6] = 0;
    }
  }
  EXPECT_TRUE(Plat.WaveFades.empty());
}

TEST_F(SoundTest, TheEndOfASoundFreesItsChannelOnly) {
  SoundsOn();
  Form.PlayNewWav(wvSalvo1);
  Form.PlayNewWav(wvHit);  // a different sound plays alongside
  EXPECT_EQ(Channels(), (std::vector<int>{0, 4}));
  Form.PlayNewWav(wvSalvo1);  // still playing: on its second channel
  EXPECT_EQ(Channels(), (std::vector<int>{0, 4, 6}));

  ASSERT_TRUE(Plat.FinishWave(0));
  EXPECT_EQ(WaveBusy[0], 0);
  EXPECT_EQ(WaveBusy[6], 1);
  EXPECT_EQ(WaveBusy[wvHit], 1);

  Form.PlayNewWav(wvSalvo1);  // its own channel first, whenever free
  EXPECT_EQ(Channels(), (std::vector<int>{0, 4, 6, 0}));
}

TEST_F(SoundTest, ASoundAskedForWhileBothItsChannelsPlayRestartsTheOneBegunFirst) {
  // Hits at the computer's fastest, each while the ones before still ring:
  // none is lost, and the channel that gives way is the one begun first.
  SoundsOn();
  struct TStep {
    const char* Name;
    int Finish;     // a channel whose sound ends first, or -1
    int Channel;    // where the hit plays
    bool GivesWay;  // the channel is faded out for it first
    uint8_t Busy4, Busy10;
  };
  const std::vector<TStep> steps = {
      {"the first hit", -1, 4, false, 1, 0},
      {"a second over it", -1, 10, false, 1, 1},
      {"a third: the first gives way", -1, 4, true, 2, 1},
      {"a fourth: now the second is the older", -1, 10, true, 2, 2},
      {"the first's fade ends: the third plays on", 4, -1, false, 1, 2},
      {"the third ends", 4, -1, false, 0, 2},
      {"a fifth: the free channel, nothing cut", -1, 4, false, 1, 2},
  };
  size_t plays = 0;
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Name);
    const size_t fades = Plat.WaveFades.size();
    if (step.Finish >= 0) {
      ASSERT_TRUE(Plat.FinishWave(step.Finish));
    } else {
      Form.PlayNewWav(wvHit);
      ASSERT_EQ(Plat.WavePlays.size(), ++plays);
      EXPECT_EQ(Plat.WavePlays.back().Channel, step.Channel);
    }
    ASSERT_EQ(Plat.WaveFades.size(), fades + (step.GivesWay ? 1 : 0));
    if (step.GivesWay) {
      EXPECT_EQ(Plat.WaveFades.back().Channel, step.Channel);
      EXPECT_LE(Plat.WaveFades.back().Ms, 30);  // the new hit is not late
    }
    EXPECT_EQ(WaveBusy[4], step.Busy4);
    EXPECT_EQ(WaveBusy[10], step.Busy10);
  }
}

TEST_F(SoundTest, AnEndOfSoundForAChannelOutsideTheTableChangesNothing) {
  // Every entry is set to busy, so a stray write of 0 anywhere in the table would show.
  std::fill(std::begin(WaveBusy), std::end(WaveBusy), uint8_t(1));
  // The table covers channels 0 to 15: 16 is the first one past it and -1 the last one before it.
  for (int channel : {-1, 16, 255, 1 << 20}) Form.WaveDone(channel);
  for (uint8_t b : WaveBusy) EXPECT_EQ(b, 1);
  // The last valid channel is still freed, which shows that the range check does not stop one
  // short.
  Form.WaveDone(15);
  EXPECT_EQ(WaveBusy[15], 0);
}

// ---- The cues of a salvo -----------------------------------------------------

TEST_F(SoundTest, ASinkingSalvoPlaysItsThreeSoundsWithThePausesBetween) {
  MakeSeaMap(20, 20);
  SoundsOn();
  const int target = Put(10, 10, clsCutter, 1);
  ObjTable[target].Armor = 1;
  Shooter(10, 12, clsFrigate, 2);
  const int64_t start = Plat.NowMs;

  Form.DoWhat(acHit, 10, 10, 0);

  ASSERT_EQ(Plat.WavePlays.size(), 3u);
  EXPECT_EQ(Channels(), (std::vector<int>{wvSalvo2, wvHit, wvSunk}));
  EXPECT_EQ(Plat.WavePlays[0].AtMs, start);
  // 10 and 20 millionths of a day: 864 and 1728 ms.
  EXPECT_GT(Plat.WavePlays[1].AtMs - Plat.WavePlays[0].AtMs, 864);
  EXPECT_GT(Plat.WavePlays[2].AtMs - Plat.WavePlays[1].AtMs, 1728);
  // Nothing has finished: all three sound together.
  EXPECT_EQ(WaveBusy[wvSalvo2] + WaveBusy[wvHit] + WaveBusy[wvSunk], 3);
}

TEST_F(SoundTest, SalvoSoundsBySizeAndNoneWithoutARound) {
  // Rounds fired and the sound expected. The number is one less than the rounds up to sound 3,
  // which also serves for larger salvos; -1 means silence.
  const std::vector<std::pair<int, int>> cases = {{0, -1}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 3}};
  for (const auto& [rounds, sound] : cases) {
    SCOPED_TRACE(testing::Message() << rounds << " rounds");
    MakeSeaMap(20, 20);
    // No sound is ever finished here, so the flags are cleared by hand. Otherwise the salvo of
    // five would be dropped, because the salvo of four left sound 3 busy.
    std::fill(std::begin(WaveBusy), std::end(WaveBusy), uint8_t(0));
    // Only the first pass opens the mixer; calling this again would switch the sounds off.
    if (WaveReady == 0) SoundsOn();
    Plat.WavePlays.clear();
    Put(10, 10, clsCitadel, 1);
    // One ship with one round on each of the first neighbouring cells around the citadel, so the
    // number of ships equals the number of rounds.
    for (int d = 0; d < rounds; ++d) Shooter(10 + DirDX[d], 10 + DirDY[d], clsCutter, 1);

    // A miss plays the salvo sound alone, without the hit or sinking sounds that would blur the
    // list of channels.
    Form.DoWhat(acMiss, 10, 10, 0);

    if (sound < 0) {
      EXPECT_TRUE(Plat.WavePlays.empty());
    } else {
      EXPECT_EQ(Channels(), std::vector<int>{sound});
    }
  }
}

TEST_F(SoundTest, ASecondSalvoWhileTheFirstStillSoundsIsHeardToo) {
  MakeSeaMap(20, 20);
  SoundsOn();
  Put(10, 10, clsCitadel, 1);
  const int gun = Put(10, 12, clsFrigate, 0);
  for (int salvo = 0; salvo < 2; ++salvo) {
    Form.DoWhat(acSalvo, gun, 0, 2);
    Form.DoWhat(acMiss, 10, 10, 0);
  }
  EXPECT_EQ(Channels(), (std::vector<int>{0, 6}));
}

TEST_F(SoundTest, LeavingTheFieldForTheTitleFadesTheEffectsOut) {
  CreateForm();
  SoundsOn();
  Form.SetREJIM(rjGame);
  Form.PlayNewWav(wvSalvo4);
  Form.PlayNewWav(wvHit);
  Form.SetREJIM(rjTitle);
  ASSERT_EQ(Plat.WaveFades.size(), 1u);
  EXPECT_EQ(Plat.WaveFades[0].Channel, -1);  // every channel
  EXPECT_GT(Plat.WaveFades[0].Ms, 0);        // faded, not cut
  EXPECT_LE(Plat.WaveFades[0].Ms, 150);      // and soon gone
  // Their ends come as the fades finish, and free the channels.
  EXPECT_TRUE(Plat.FinishWave(wvSalvo4));
  EXPECT_TRUE(Plat.FinishWave(wvHit));
  EXPECT_EQ(WaveBusy[wvSalvo4] + WaveBusy[wvHit], 0);
  // The title again, or a window over it, has nothing to stop.
  Form.SetREJIM(rjTitle);
  Form.SetREJIM(rjOptions);
  EXPECT_EQ(Plat.WaveFades.size(), 1u);
}

// ---- "Wave Effects" ----------------------------------------------------------

TEST_F(SoundTest, WaveEffectsWithoutAWaveDeviceStaysOff) {
  Plat.WaveDevices = 0;
  // The option is checked after each click, since a plain flip would show it on after the first
  // and the third.
  for (int click = 0; click < 3; ++click) {
    Form.ToggleSound();
    EXPECT_EQ(SoundOn, 0);
  }
  EXPECT_EQ(WaveReady, 0);
  EXPECT_EQ(Plat.MixersOpened, 0);
  EXPECT_TRUE(Plat.OpenedWaves.empty());
}

TEST_F(SoundTest, WaveEffectsOffAndOnAgainKeepsTheOneMixer) {
  Form.ToggleSound();
  Form.PlayNewWav(wvSalvo3);
  Form.ToggleSound();
  EXPECT_EQ(SoundOn, 0);
  EXPECT_EQ(WaveReady, 1);  // switching off leaves the mixer open
  EXPECT_EQ(Plat.MixersClosed, 0);
  EXPECT_EQ(WaveBusy[wvSalvo3], 1);  // and what plays finishes
  Form.PlayNewWav(wvSalvo4);
  Form.ToggleSound();
  EXPECT_EQ(SoundOn, 1);
  EXPECT_EQ(Plat.MixersOpened, 1);
  EXPECT_EQ(Plat.OpenedWaves.size(), 6u);
  EXPECT_EQ(Channels(), std::vector<int>{2});
}

TEST_F(SoundTest, KeptVolumesReachThePlatformWhenEffectsOrMusicStart) {
  MusicVolume = 30;
  EffectsVolume = 60;
  Form.ToggleSound();
  EXPECT_EQ(Plat.MusicPercent, 30);
  EXPECT_EQ(Plat.EffectsPercent, 60);

  // Starting a piece sets them too: music plays without the mixer as well.
  Plat.MusicPercent = Plat.EffectsPercent = -1;
  // The two ends of the range. Music at 0 must be passed on as a real volume, not taken for one
  // that was never set.
  MusicVolume = 0;
  EffectsVolume = 100;
  Plat.Files = {"a.mid"};
  Form.ToggleMusic();
  ASSERT_EQ(Plat.MediaOpened.size(), 1u);
  EXPECT_EQ(Plat.MusicPercent, 0);
  EXPECT_EQ(Plat.EffectsPercent, 100);
}

// ---- "Midi Music" ------------------------------------------------------------

TEST_F(SoundTest, MidiMusicWithoutAMidiDeviceStaysOffAndTouchesNoPlayer) {
  Plat.MidiDevices = 0;
  // A piece is there to be played, so only the missing device can keep the music off. The folder
  // is not even searched.
  Plat.Files = {"a.mid"};
  Form.ToggleMusic();
  EXPECT_EQ(MusicOn, 0);
  EXPECT_TRUE(Plat.ListedFolders.empty());
  EXPECT_TRUE(Plat.MediaOpened.empty());
}

TEST_F(SoundTest, MidiMusicOnPlaysAPieceOfTheFolderAndOffStopsIt) {
  Plat.Files = {"a.mid", "b.mid", "c.mid"};
  Form.ToggleMusic();
  EXPECT_EQ(MusicOn, 1);
  EXPECT_EQ(Plat.ListedFolders, std::vector<std::string>{"/games/tidereach/*.mid"});
  ASSERT_EQ(Plat.MediaOpened.size(), 1u);
  const std::string piece = Plat.MediaOpened[0];
  EXPECT_TRUE(piece == "/games/tidereach/a.mid" || piece == "/games/tidereach/b.mid" ||
              piece == "/games/tidereach/c.mid")
      << piece;
  EXPECT_EQ(Plat.Mode, mpPlaying);

  Form.ToggleMusic();
  EXPECT_EQ(MusicOn, 0);
  EXPECT_EQ(Plat.MediaStops, 1);
  EXPECT_EQ(Plat.Mode, mpStopped);

  // Off again while nothing plays: there is nothing to stop.
  Form.ToggleMusic();
  // The piece ends by itself, so the next click switches the option off without a stop, and the
  // count stays at the 1 from before.
  Plat.FinishMusic();
  Form.ToggleMusic();
  EXPECT_EQ(Plat.MediaStops, 1);
  EXPECT_EQ(Plat.MediaOpened.size(), 2u);  // on again: a new piece
}

TEST_F(SoundTest, TheDealNeverPlaysThePieceJustPlayedAgain) {
  struct TCase {
    std::vector<std::string> Files;
    bool Repeats;  // the only piece there is
  };
  const std::vector<TCase> cases = {
      {{"a.mid"}, true},
      {{"a.mid", "b.mid"}, false},
      {{"a.mid", "b.mid", "c.mid", "d.mid"}, false},
  };
  for (const TCase& c : cases) {
    for (const uint64_t dice : {1ull, 0x5EA5ull, 0xFFFFFFFFFFFFull}) {
      SCOPED_TRACE(testing::Message() << c.Files.size() << " pieces, dice " << dice);
      Plat.Files = c.Files;
      Plat.MediaOpened.clear();
      Form.MusicDice = dice;
      Form.MusicLast.clear();
      MusicOn = 1;
      for (int k = 0; k < 300; ++k) Form.PlayNewMidi();
      int repeats = 0;
      for (size_t k = 1; k < Plat.MediaOpened.size(); ++k) repeats += Plat.MediaOpened[k] == Plat.MediaOpened[k - 1];
      EXPECT_EQ(repeats, c.Repeats ? 299 : 0);
    }
  }
}

TEST_F(SoundTest, EveryPieceIsChosenAboutEquallyOften) {
  Plat.Files = {"a.mid", "b.mid", "c.mid", "d.mid"};
  // Set directly, because ToggleMusic would open a piece of its own and add to the count.
  MusicOn = 1;
  for (int k = 0; k < 800; ++k) Form.PlayNewMidi();
  std::map<std::string, int> count;
  for (const std::string& name : Plat.MediaOpened) ++count[name];
  ASSERT_EQ(count.size(), 4u);
  for (const auto& [name, n] : count) {
    // 800 choices among four files average 200 each. The limits leave 60 either way, nearly five
    // standard deviations of a fair draw, so an even choice stays within them while a clear bias
    // does not.
    EXPECT_GT(n, 140) << name;
    EXPECT_LT(n, 260) << name;
  }
}

TEST_F(SoundTest, ChoosingMusicLeavesTheGamesDiceAlone) {
  // The same seed must give the same game, however many pieces were chosen.
  Plat.Files = {"a.mid", "b.mid", "c.mid", "d.mid"};
  MusicOn = 1;
  auto draws = [] {
    std::vector<int32_t> d;
    for (int k = 0; k < 20; ++k) d.push_back(Random(1000));
    return d;
  };
  // The same seed is set twice and the same 20 numbers drawn, the second time after 30 pieces were
  // chosen. A choice that used Random would move the sequence on and change them.
  RandSeed(99);
  const std::vector<int32_t> untouched = draws();
  RandSeed(99);
  for (int k = 0; k < 30; ++k) Form.PlayNewMidi();
  EXPECT_EQ(draws(), untouched);
}

TEST_F(SoundTest, TheOrderOfThePiecesFollowsTheClockNotTheGamesDice) {
  // Two runs started at different times, with the game's dice in the same
  // state (nothing has seeded them yet): each its own order of pieces.
  auto order = [&](uint64_t clock) {
    // The clock is set before the form is created, and each run has a new form, so no run
    // continues the order of an earlier one.
    Plat.Seed = clock;
    Plat.Files = {"a.mid", "b.mid", "c.mid", "d.mid"};
    Plat.MediaOpened.clear();
    RandSeed(1);
    TForm1 run;
    MusicOn = 1;
    for (int k = 0; k < 12; ++k) run.PlayNewMidi();
    return Plat.MediaOpened;
  };
  // The repeat of 1001 comes before 2002, so equal clocks are compared across separate forms.
  // Twelve picks from four files make a chance match between different clocks very unlikely.
  const std::vector<std::string> first = order(1001), again = order(1001), later = order(2002);
  EXPECT_EQ(first, again);  // the clock alone decides
  EXPECT_NE(first, later);
}

TEST_F(SoundTest, MusicThatCannotPlaySwitchesTheOptionOffSilently) {
  // MusicAfter shows the difference between the cases: an empty folder leaves the option on, while
  // a file that fails to open or play switches it off. Opened counts attempts, so a failed open
  // still counts as 1.
  struct TCase {
    const char* Name;
    std::vector<std::string> Files;
    std::string OpenFails, PlayFails;
    int32_t MusicAfter;
    size_t Opened;
  };
  const std::vector<TCase> cases = {
      {"no music in the folder", {}, "", "", 1, 0},
      {"the file does not open", {"bad.mid"}, "bad", "", 0, 1},
      {"the piece does not play", {"bad.mid"}, "", "bad", 0, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    MusicOn = 0;
    Plat.Files = c.Files;
    Plat.OpenFails = c.OpenFails;
    Plat.PlayFails = c.PlayFails;
    Plat.MediaOpened.clear();
    // Puts the player back to having nothing loaded, so the mode left by one case cannot decide
    // the next.
    Plat.Mode = mpNotReady;

    Form.ToggleMusic();

    EXPECT_EQ(MusicOn, c.MusicAfter);
    EXPECT_EQ(Plat.MediaOpened.size(), c.Opened);
    EXPECT_NE(Plat.Mode, mpPlaying);
    EXPECT_TRUE(Plat.Boxes.empty());
  }
}

TEST_F(SoundTest, ThePollStartsTheNextPieceOnlyAfterOneHasEnded) {
  struct TCase {
    const char* Name;
    int32_t Music;
    TMPModes Mode;
    bool Starts;
  };
  // A new piece needs the option on and a player that has stopped. A player that never had a piece
  // is not ready rather than stopped, so the poll does not start the first piece; switching the
  // option on does that.
  const std::vector<TCase> cases = {
      {"a piece has ended", 1, mpStopped, true},
      {"a piece plays", 1, mpPlaying, false},
      {"no piece was ever opened", 1, mpNotReady, false},
      {"music is off", 0, mpStopped, false},
  };
  Plat.Files = {"a.mid"};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    MusicOn = c.Music;
    Plat.Mode = c.Mode;
    Plat.MediaFile = c.Mode == mpNotReady ? "" : "/games/tidereach/a.mid";
    Plat.MediaOpened.clear();

    Form.PollMusic();

    EXPECT_EQ(Plat.MediaOpened.size(), c.Starts ? 1u : 0u);
  }
}

TEST_F(SoundTest, EveryRepaintEndsWithTheMusicPoll) {
  CreateForm();
  Plat.Files = {"a.mid"};
  for (const uint32_t mode : {uint32_t(rjTitle), uint32_t(rjOptions), uint32_t(rjSetup)}) {
    SCOPED_TRACE(mode);
    Form.SetREJIM(mode);
    Form.ToggleMusic();
    ASSERT_EQ(Plat.Mode, mpPlaying);
    const size_t opened = Plat.MediaOpened.size();
    Form.PaintFrame();
    // A repaint during a piece must open nothing, or every frame would start the music again.
    EXPECT_EQ(Plat.MediaOpened.size(), opened);
    Plat.FinishMusic();
    Form.PaintFrame();
    EXPECT_EQ(Plat.MediaOpened.size(), opened + 1);
    EXPECT_EQ(Plat.Mode, mpPlaying);
    // Switches the music off again, so that the toggle at the top of the next pass turns it on.
    Form.ToggleMusic();
  }
}

TEST(MatchingFiles, ListsTheMusicOfAFolderByNameInAnyCase) {
  // The process number keeps test runs at the same time from sharing, and deleting, one folder.
  const fs::path folder = fs::temp_directory_path() / ("tidereach-list-" + std::to_string(getpid()));
  fs::create_directories(folder / "folder.mid");  // a folder is no piece
  for (const char* name : {"b.mid", "A.MID", "c.midi", "notes.txt", "a.mid"}) std::ofstream(folder / name) << "x";
  // Names come back without their folder. The pattern ignores case but the sorting does not:
  // capitals come first, so A.MID stands before a.mid. It must also match to the end of the name,
  // which leaves out c.midi.
  EXPECT_EQ(MatchingFiles(folder.string() + "/", "*.mid"), (std::vector<std::string>{"A.MID", "a.mid", "b.mid"}));
  // A folder that does not exist gives an empty list, the same as one without music.
  EXPECT_TRUE(MatchingFiles((folder / "none").string(), "*.mid").empty());
  fs::remove_all(folder);
}

// ---- The end -------------------------------------------------------------------

TEST_F(SoundTest, TheReleaseStopsTheMusicAndFreesTheSoundsFromTheLast) {
  struct TCase {
    const char* Name;
    bool Mixer;
    TMPModes Mode;
    int Stops;
  };
  const std::vector<TCase> cases = {
      {"playing, mixer open", true, mpPlaying, 1},
      {"paused, mixer open", true, mpPaused, 1},
      {"stopped, mixer never opened", false, mpStopped, 0},
      {"no music, mixer open", true, mpNotReady, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ResetGameState();
    TScriptedPlatform plat;
    plat.WaveDevices = 1;
    TForm1 form;
    form.Resources = BuiltInResources();
    if (c.Mixer) form.ToggleSound();
    plat.Mode = c.Mode;
    plat.MediaFile = "x.mid";

    form.PlayNewWav(wvSalvo3);

    form.ReleaseSound();

    EXPECT_EQ(plat.MediaStops, c.Stops);
    // What still sounds dies away, briefly, rather than being cut off.
    EXPECT_EQ(plat.WaveFades.size(), c.Mixer ? 1u : 0u);
    if (c.Mixer) {
      EXPECT_EQ(plat.WaveFades[0].Channel, -1);
      EXPECT_GE(plat.WaveFades[0].Ms, 200);
      EXPECT_LE(plat.WaveFades[0].Ms, 500);
    }
    EXPECT_EQ(WaveBusy[wvSalvo3], 0);  // with the mixer gone nothing plays
    if (c.Mixer) {
      EXPECT_EQ(plat.FreedWaves, (std::vector<int>{6, 5, 4, 3, 2, 1}));  // WaveSnd[5] down to WaveSnd[0]
      EXPECT_EQ(plat.MixersClosed, 1);
    } else {
      EXPECT_TRUE(plat.FreedWaves.empty());
      EXPECT_EQ(plat.MixersClosed, 0);
    }
    EXPECT_EQ(WaveReady, 0);
  }
}

TEST_F(SoundTest, DestroyingTheFormReleasesTheSound) {
  CreateForm();
  const fs::path folder = fs::temp_directory_path() / ("tidereach-sound-" + std::to_string(getpid()));
  fs::create_directories(folder);
  HomeDir = folder.string() + "/";  // where the film is written
  Plat.Files = {"a.mid"};
  Form.ToggleSound();
  Form.ToggleMusic();
  Form.PlayNewWav(wvSalvo4);

  Form.FormDestroy();

  EXPECT_EQ(Plat.MediaStops, 1);
  EXPECT_EQ(Plat.FreedWaves.size(), 6u);
  EXPECT_EQ(Plat.MixersClosed, 1);
  EXPECT_FALSE(Plat.FinishWave(3));  // no end-of-sound reaches the destroyed form
  fs::remove_all(folder);
}

}  // namespace
