// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start and end, and the wiring of the form to SDL.
#include "program/Program.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "BuildVersion.h"
#include "files/DataFolder.h"
#include "game/Autosave.h"
#include "game/Form1.h"
#include "game/General.h"
#include "graphics/Canvas.h"
#include "platform/QuitSignals.h"
#include "platform/sdl/SdlApplication.h"
#include "platform/sdl/SdlFileDialog.h"
#include "platform/sdl/SdlMessageBox.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlPopupMenu.h"
#include "platform/sdl/SdlPresenter.h"
#include "platform/sdl/SdlSession.h"
#include "platform/sdl/SdlSound.h"
#include "platform/sdl/SingleInstance.h"
#include "program/CommandLine.h"
#include "program/DisplayPlan.h"
#include "program/DisplaySwitch.h"
#include "program/EntryChecks.h"
#include "program/FormPainter.h"
#include "program/ScreenshotKey.h"
#include "program/Settings.h"
#include "program/SettingsKeeper.h"
#include "resources/BuiltInResources.h"
#include "resources/WindowIcon.h"
#include "screens/Screens.h"

namespace {

// How often a still screen wakes all the same: a quit signal wakes no wait
// of SDL's, and the music player tells that its piece ended only when asked
// (it says "playing" for seconds after the last note anyway). One tick in
// two seconds instead of thirty-three: a quit or the next piece waits at most
// that long.
constexpr int64_t kStillLookMs = 2000;

}  // namespace

void ConnectForm(TForm1& form, TSdlPlatform& platform, TSdlApplication& app, TPresentTarget& window,
                 TFormPainter& painter) {
  form.Window = &window;
  form.OnRepaint = [&painter] { painter.Redraw(); };
  // A redraw at once is a frame like a tick's: it steps the state as well.
  // It is asked for because the screen must show something now: it is drawn
  // whatever the record of its inputs says.
  platform.OnRedraw = [&form, &painter] {
    painter.Forget();
    form.PaintFrame();
    painter.Paint(false);
  };
  platform.OnHintTextWidth = [&form](const std::string& text) {
    return form.Surface ? form.Surface->GetCanvas().TextWidth(text) : 0;
  };
  app.OnPaint = [&painter](bool exposed) { painter.Paint(exposed); };
  app.OnIdle = [&form] { form.AppIdle(); };
  // The loop sleeps until the next game tick is due; a screen that animates
  // nothing wakes only for its events, its timers and a look now and then.
  app.IdleDueMs = [&form, &platform, &painter] {
    if (painter.Still()) return platform.SteadyMs() + kStillLookMs;
    const auto left = static_cast<int32_t>(form.NextTickDue() - platform.TickCount());
    return platform.SteadyMs() + std::max<int32_t>(left, 0);
  };
  app.OnClose = [&form] { form.Close(); };
  app.TimerEnabled = [&form] { return form.Timer2Enabled; };
  app.OnTimer = [&form] { form.Timer2Timer(); };
  ConnectInput(form, app);
  // A handler may draw on the surface (a window opening over the field
  // covers it first): the next frame is drawn whatever its inputs say.
  app.OnInput = [&painter] { painter.Forget(); };

  // The modal pieces draw over the picture and put it on the window
  // themselves; the tick after them draws the screen afresh.
  auto present = [&painter] { painter.Paint(false); };
  platform.OnPopupMenu = [&form, &painter, present](int x, int y, const std::vector<std::string>& captions) {
    painter.Forget();
    return form.Surface ? RunPopupMenu(*form.Surface, x, y, captions, present) : -1;
  };
  platform.OnConstructionMenu = [&form, &painter, present](int x, int y, const std::vector<TPopupEntry>& entries) {
    painter.Forget();
    return form.Surface ? RunConstructionMenu(*form.Surface, x, y, entries, present, form.Sprite.get()) : -1;
  };
  auto dialog = [&form, &painter, present](TFileDialogMode mode) {
    return [&form, &painter, present, mode](const std::string& title, const std::string& folder,
                                            const std::string& mask, std::string& chosen) {
      painter.Forget();
      return form.Surface && RunFileDialog(*form.Surface, mode, title, folder, mask, chosen, present, AutosaveFolder());
    };
  };
  platform.OnOpenFileDialog = dialog(TFileDialogMode::fdOpen);
  platform.OnSaveFileDialog = dialog(TFileDialogMode::fdSave);
  platform.OnBox = [&form, &painter, present](const std::string& caption, const std::string& text,
                                              const std::vector<std::string>& answers, int escape, int& answer) {
    if (!form.Surface) return false;
    // A box before the first frame (a saved game refused at the start)
    // stands over the screen it comes up on, not over an empty picture.
    if (painter.Sent == 0) {
      painter.Forget();
      painter.Redraw();
    }
    painter.Forget();
    answer = RunMessageBox(*form.Surface, caption, text, answers, escape, present);
    return true;
  };
}

namespace {

// The platform installed for the game while it lives.
class TInstalledPlatform {
public:
  explicit TInstalledPlatform(TSdlPlatform& platform) : Plat(platform) { SetPlatform(&platform); }
  ~TInstalledPlatform() {
    Plat.FreeCursors();
    SetPlatform(nullptr);
  }
  TInstalledPlatform(const TInstalledPlatform&) = delete;
  TInstalledPlatform& operator=(const TInstalledPlatform&) = delete;

private:
  TSdlPlatform& Plat;
};

void SayError(const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", kProgramTitle, what.c_str());
  std::fflush(stderr);
}

// The form from creation to destruction, with the message loop in between.
// windowW x windowH: the picture of the window Alt+Enter goes to (0 x 0 the default).
void RunForm(TSdlPlatform& platform, TSdlPresenter& presenter, const TCommandLine& options, TSettingsKeeper& keeper,
             TSingleInstance& guard, int windowW, int windowH) {
  TSdlSound sound(platform);  // outlives the form, which releases its waves at the end
  sound.StartAudio = TSdlSession::StartAudio;
  TForm1 form;
  TSdlApplication app(platform);
  TFormPainter painter(form, platform);
  painter.ShowOn(presenter);
  form.Resources = BuiltInResources();
  form.FormCreate();
  keeper.Apply(form);  // after FormCreate, which sets every option to its start
  if (options.ScalePercent != 0) PictureSize = options.ScalePercent;
  TDisplaySwitch display(form, platform, presenter, painter, windowW, windowH, PictureSize);
  display.OnRefused = [](const std::string& why) { SayError("the display stays as it is: " + why); };
  ConnectForm(form, platform, app, presenter, painter);
  // F12 is the program's own, on every screen; the form never sees it.
  TScreenshotKey screenshots(form, platform, [&platform] { return platform.SteadyMs(); });
  app.OnKeyUp = [&screenshots, formKeys = app.OnKeyUp](TKeyCode key, TShiftState shift) {
    if (key == VK_F12)
      screenshots.Take();
    else if (formKeys)
      formKeys(key, shift);
  };
  app.IdleDueMs = [&screenshots, formDue = app.IdleDueMs] { return std::min(formDue(), screenshots.HideDue()); };
  app.OnIdle = [&screenshots, &keeper, &presenter, &display, formIdle = app.OnIdle] {
    if (formIdle) formIdle();
    screenshots.Idle();
    display.Idle();
    keeper.Idle(&presenter);
  };
  platform.BoxParent = presenter.Window();
  app.OnToggleWindowed = [&display] { display.Toggle(); };
  // A second start from here on brings the window to the front.
  guard.Watch(RaiseRequester(presenter.Window()));
  SetAutosaving(true);  // the player's own games, unlike the tests' and the simulator's
  form.FormShow();
  // Straight into a saved game: it comes in after its fly-in, as a game
  // loaded from the title does; a refused file says why over the title.
  if (!options.Load.empty()) form.LoadGameFile(options.Load);
  if (!options.Movie.empty()) form.StartMovie(options.Movie);
  app.Run();
  guard.StopWatching();  // before the window and SDL go
  {
    const TExitWrite writing;  // a second quit signal lets the file be finished
    keeper.Idle(&presenter);   // a change in the last batch of events, such as just before Exit
  }
  form.FormDestroy();
  platform.OnBox = nullptr;
  platform.BoxParent = nullptr;
  platform.OnRedraw = nullptr;
  platform.OnHintTextWidth = nullptr;
  platform.OnPopupMenu = nullptr;
  platform.OnConstructionMenu = nullptr;
  platform.OnOpenFileDialog = nullptr;
  platform.OnSaveFileDialog = nullptr;
}

}  // namespace

int RunTidereach(int argc, char* const* argv) {
  TCommandLine options;
  std::string error;
  if (!ParseCommandLine(argc, argv, options, error)) {
    SayError(error + " (try --help)");
    return 2;
  }
  // Both answer while another copy runs: they come before the guard.
  if (options.Help) {
    std::fputs(CommandLineUsage().c_str(), stdout);
    return 0;
  }
  if (options.Version) {
    std::fputs(VersionText(TIDEREACH_COMMIT).c_str(), stdout);
    return 0;
  }

  // From here on SIGTERM, SIGINT and SIGHUP close the window as "Exit" does.
  CatchQuitSignals();
  TSingleInstance guard;
  // The player's game runs already: it comes to the front, and this start
  // ends well, as the player's wish to see the game is met (a launcher
  // counts another status as a failed start). A name held by another user's
  // program, or any other failure of the guard, does not keep the game from
  // running.
  if (!guard.Acquire() && guard.Error() == EADDRINUSE && guard.Knock() == TSingleInstance::knAnswered) {
    std::fputs("Tidereach is already running\n", stderr);
    return 0;
  }

  TSdlSession sdl;
  if (!sdl.Ok()) {
    std::fprintf(stderr, "%s\n", sdl.Error().c_str());
    return 1;
  }
  TSdlPlatform platform;
  TInstalledPlatform installed(platform);

  // The settings as the player left them: a damaged file is said in one
  // line and its bad values are the defaults; it stops nothing.
  const std::string settingsPath = SettingsPath();
  std::vector<std::string> complaints;
  const TSettings settings = settingsPath.empty() ? FirstRunSettings() : ReadSettings(settingsPath, complaints);
  if (!complaints.empty()) SayError(ComplaintLine(complaints));

  int desktopW = 0, desktopH = 0;
  platform.ScreenSize(desktopW, desktopH);
  // The command line first, then the window the settings remember.
  TCommandLine wanted = options;
  if (!options.Windowed && !options.Fullscreen && settings.Windowed) {
    wanted.Windowed = true;
    if (options.SizeW == 0) {
      wanted.SizeW = settings.SizeW;
      wanted.SizeH = settings.SizeH;
    }
  }
  if (options.ScalePercent == 0) wanted.ScalePercent = settings.PictureSize;
  TDisplayPlan plan;
  if (!PlanDisplay(wanted, desktopW, desktopH, plan, error)) {
    // What was remembered may not fit this desktop: then as if never chosen.
    const std::string remembered = error;
    if (!PlanDisplay(options, desktopW, desktopH, plan, error)) {
      SayError(error);
      return 2;
    }
    SayError("settings: the window remembered does not fit: " + remembered + "; using the default");
    wanted = options;
  }
  // The game lays itself out for its picture, whatever the window's size.
  platform.PictureW = plan.LogicalW;
  platform.PictureH = plan.LogicalH;
  const std::string refusal = StartRefusal(plan.LogicalW, GameDataFolder(platform.ProgramPath()));
  if (!refusal.empty()) {
    platform.MessageBox(kProgramTitle, refusal);
    return 1;
  }

  TWindowSetup setup;
  setup.PictureW = plan.LogicalW;
  setup.PictureH = plan.LogicalH;
  setup.Wanted = plan.Percent;
  setup.WindowW = plan.WindowW;
  setup.WindowH = plan.WindowH;
  setup.Windowed = plan.Windowed;
  // The window Alt+Enter goes back to: the one it opened as, or, from full
  // screen, one that fits the desktop.
  if (plan.Windowed) {
    setup.WindowedW = plan.WindowW;
    setup.WindowedH = plan.WindowH;
  } else {
    WindowedSize(plan.LogicalW, plan.LogicalH, desktopW, desktopH, setup.WindowedW, setup.WindowedH);
  }
  setup.Icon = &WindowIconPixels[0][0][0];
  setup.IconSize = WindowIconSize;
  std::unique_ptr<TSdlPresenter> presenter;
  try {
    presenter = std::make_unique<TSdlPresenter>(setup);
  } catch (const std::exception& e) {
    SayError(e.what());
    return 1;
  }
  TSdlSession::StopTextInput();
  TSettingsKeeper keeper(settingsPath, settings, options.NoSound, plan.LogicalW, plan.LogicalH);
  // The window Alt+Enter goes to is the one a windowed start would open.
  const int windowW = plan.Windowed ? plan.LogicalW : settings.SizeW;
  const int windowH = plan.Windowed ? plan.LogicalH : settings.SizeH;
  RunForm(platform, *presenter, options, keeper, guard, windowW, windowH);
  return 0;
}
