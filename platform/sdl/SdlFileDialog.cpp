// SPDX-License-Identifier: GPL-3.0-or-later
// The modal open and save dialogs over the picture.
#include "platform/sdl/SdlFileDialog.h"

#include <SDL.h>
#include <fnmatch.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/sdl/SdlBoxStyle.h"
#include "platform/sdl/SdlModal.h"

namespace fs = std::filesystem;

namespace {

using namespace box_style;

// The strip is set aside in each row's width and in the hit test even when the list is too short
// to scroll, so rows keep one width.
constexpr int ScrollW = 12;
constexpr size_t MaxNameBytes = 255;

constexpr TColor FolderInk = RGB(120, 70, 30);
constexpr TColor MarkInk = White;
constexpr TColor Track = RGB(230, 200, 160);
constexpr TColor Warning = RGB(200, 0, 0);

// The folder as an absolute, normal path ending in '/'.
std::string NormalFolder(const std::string& folder) {
  // An empty folder means the current one. The path is tidied by its text alone, so "/a/b/.."
  // becomes "/a/" even where b is a link leading elsewhere. Since each folder here passes through
  // this form, two of them can be compared as plain strings, and a name can be appended directly.
  std::error_code ec;
  fs::path path = fs::path(folder.empty() ? "." : folder);
  if (path.is_relative()) path = fs::absolute(path, ec);
  std::string dir = path.lexically_normal().string();
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

constexpr const char* AutosaveEntry = "[Autosaves]";

// Orders names without regard to case, then breaks ties by bytes, so "Game" and "game" have a
// fixed order ('G' sorts before 'g') instead of comparing equal.
bool LessNoCase(const std::string& a, const std::string& b) {
  // The parameter is unsigned char because tolower is undefined for negative values, which bytes
  // of 0x80 and above can be as plain char.
  const auto lower = [](unsigned char ch) { return std::tolower(ch); };
  const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                 [&](char x, char y) { return lower(x) < lower(y); });
  const bool more = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                                 [&](char x, char y) { return lower(x) < lower(y); });
  return less || (!more && a < b);
}

// The tail of text that fits width, led by "..." when cut.
std::string FitFromLeft(TCanvas& canvas, const std::string& text, int width) {
  if (canvas.TextWidth(text) <= width) return text;
  size_t from = 0;
  // Drops one character at a time from the front and measures again with the dots. The inner loop
  // steps over UTF-8 continuation bytes so that the tail never starts inside a character. If not
  // even one character fits, the dots alone are returned, whatever their width.
  while (from < text.size() && canvas.TextWidth("..." + text.substr(from)) > width) {
    ++from;
    while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80) ++from;
  }
  return "..." + text.substr(from);
}

}  // namespace

// Lays the box out once for the given screen, from the bottom up for the buttons and the name line
// and from the top down for the list, which gets the height left between them. An empty autosaves
// folder stays empty rather than going through NormalFolder, which would turn it into the current
// folder.
TFileDialogBox::TFileDialogBox(TFileDialogMode mode, const std::string& title, const std::string& folder,
                               const std::string& mask, int screenW, int screenH, TCanvas& canvas,
                               const std::string& autosaves)
    : Mode(mode),
      Autosaves(autosaves.empty() ? "" : NormalFolder(autosaves)),
      Title(title),
      Mask(mask.empty() ? "*" : mask) {
  // The title's height is measured in its own bold font, and then the text font is set for the
  // measurements that follow.
  canvas.SetFontSize(TitlePoints);
  canvas.SetFontStyle(fsBold);
  TitleH = canvas.TextHeight("Ag");
  canvas.SetFontSize(TextPoints);
  canvas.SetFontStyle(0);
  const int textH = canvas.TextHeight("Ag");
  Row = textH + 4;

  // At most 480 by 440, at least 240 by 240, with 16 pixels spared where possible. On a 640 by 460
  // screen that gives 480 by 440 at left 80, top 10.
  const int w = std::max(240, std::min(480, screenW - 16));
  const int h = std::max(240, std::min(440, screenH - 16));
  const int left = (screenW - w) / 2, top = std::max(0, (screenH - h) / 2);
  Box = {left, top, left + w, top + h};

  const int buttonsTop = Box.Bottom - Margin - ButtonH;
  CancelButton = {Box.Right - Margin - ButtonW, buttonsTop, Box.Right - Margin, buttonsTop + ButtonH};
  OkButton = {CancelButton.Left - 10 - ButtonW, buttonsTop, CancelButton.Left - 10, buttonsTop + ButtonH};
  const int nameTop = buttonsTop - 10 - (textH + 8);
  const int label = canvas.TextWidth("File name:") + 8;
  NameBox = {Box.Left + Margin + label, nameTop, Box.Right - Margin, nameTop + textH + 8};
  // Title, then the folder's line, then the list down to the name line.
  const int listTop = Box.Top + 10 + TitleH + 6 + textH + 6;
  ListBox = {Box.Left + Margin, listTop, Box.Right - Margin, nameTop - 10};
  ChangeFolder(folder);
}

// Whole rows only, after two pixels of inset at the top and at the bottom. It is never below 1, so
// that paging always moves.
int TFileDialogBox::VisibleRows() const { return std::max(1, (ListBox.Bottom - ListBox.Top - 4) / Row); }

int TFileDialogBox::EntryAt(int x, int y) const {
  // The border and the scroll strip belong to no entry. The test on y also keeps the division
  // below from seeing a negative value.
  if (x <= ListBox.Left || x >= ListBox.Right - 1 - ScrollW || y <= ListBox.Top + 1 || y >= ListBox.Bottom - 1)
    return -1;
  // Mirrors the row positions in Draw: with ListBox.Top 100, Row 20 and Top 5, a click at y 145
  // gives row 2, entry 7. The blank space below the last whole row is refused next.
  const int r = (y - ListBox.Top - 2) / Row;
  if (r >= VisibleRows()) return -1;
  const int i = Top + r;
  return i < static_cast<int>(List.size()) ? i : -1;
}

// Rebuilds the list for a folder and resets scroll, highlight and status. Indices and references
// into List are invalid afterwards.
void TFileDialogBox::ChangeFolder(const std::string& folder) {
  std::error_code ec;
  Dir = NormalFolder(folder);

  std::vector<TEntry> folders, files;
  Unreadable = false;
  // The error_code overloads keep a folder that cannot be opened from throwing. Such a folder
  // still becomes Dir, and the list then holds just the fixed entries, so the user can leave it
  // again.
  fs::directory_iterator it(Dir, ec);
  if (ec) Unreadable = true;
  for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;  // hidden, as the desktop hides them
    std::error_code kind;
    // Links to folders count as folders. An entry whose kind cannot be told counts as a file and
    // has to pass the mask. Folders skip the mask, otherwise "*.sav" would hide the way down to
    // the saves.
    if (it->is_directory(kind)) {
      folders.push_back({name, true, ""});
    } else if (fnmatch(Mask.c_str(), name.c_str(), FNM_CASEFOLD) == 0) {
      files.push_back({name, false, ""});
    }
  }
  const auto byName = [](const TEntry& a, const TEntry& b) { return LessNoCase(a.Name, b.Name); };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  List.clear();
  // Loading a game, the autosaves are one step away from any folder.
  if (Mode == TFileDialogMode::fdOpen && Mask == "*.sav") {
    std::error_code kind;
    // Both sides were normalized by NormalFolder, so the entry is left out when that folder is
    // already the one shown.
    if (!Autosaves.empty() && Autosaves != Dir && fs::is_directory(Autosaves, kind))
      List.push_back({AutosaveEntry, true, Autosaves});
  }
  if (Dir != "/") List.push_back({"..", true, ""});
  List.insert(List.end(), folders.begin(), folders.end());
  List.insert(List.end(), files.begin(), files.end());

  Top = 0;
  Selected = -1;
  Status.clear();
  ListFocus = true;
  // Opening, the first file is ready to take; saving keeps the typed name.
  if (Mode == TFileDialogMode::fdOpen) {
    // Emptied first, so that a folder without matching files does not keep the name of a file from
    // the previous one.
    Name.clear();
    for (int i = 0; i < static_cast<int>(List.size()); ++i) {
      if (!List[i].Folder) {
        Select(i);
        break;
      }
    }
  }
}

// Moves the highlight, clamped to the list, so callers may pass an index beyond either end. A
// file's name is copied to the name line, while a folder leaves the name as it was. ListFocus then
// tells Accept which of the two is meant.
void TFileDialogBox::Select(int i) {
  if (List.empty()) return;
  Selected = std::clamp(i, 0, static_cast<int>(List.size()) - 1);
  if (!List[Selected].Folder) Name = List[Selected].Name;
  ListFocus = true;
  Status.clear();
  KeepSelectionShown();
}

void TFileDialogBox::ScrollBy(int rows) {
  // The last Top that still fills the view: 30 entries with 12 rows give 18. A list shorter than
  // the view stays at 0. The highlight does not move and may scroll out of sight.
  const int last = std::max(0, static_cast<int>(List.size()) - VisibleRows());
  Top = std::clamp(Top + rows, 0, last);
}

void TFileDialogBox::KeepSelectionShown() {
  if (Selected < 0) return;
  if (Selected < Top) Top = Selected;
  // Scrolls just far enough to make the highlight the bottom row: entry 20 with 12 rows gives Top
  // 9.
  if (Selected >= Top + VisibleRows()) Top = Selected - VisibleRows() + 1;
}

// Decides between the highlight and the name line. A highlighted folder wins while the list has
// the focus. Otherwise a typed name wins, and an empty name falls back to the highlight.
bool TFileDialogBox::Accept() {
  const bool onEntry = Selected >= 0 && Selected < static_cast<int>(List.size());
  if (ListFocus && onEntry && List[Selected].Folder) return Open(Selected);
  if (!Name.empty()) {
    // A name starting with '/' is a full path; anything else is taken relative to the folder
    // shown, so "../other" works too.
    const std::string path = Name[0] == '/' ? Name : Dir + Name;
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
      ChangeFolder(path);
      // Cleared after ChangeFolder, which when opening may have filled in the first file's name.
      // That file stays highlighted, so a second Enter still takes it through the last line of
      // this method.
      Name.clear();
      return false;
    }
    return Take(path);
  }
  return onEntry && Open(Selected);
}

bool TFileDialogBox::Open(int i) {
  const TEntry& e = List[i];
  if (e.Folder) {
    // The conditional yields a temporary string of its own. That matters because ChangeFolder
    // empties List, which destroys the entry e refers to.
    ChangeFolder(e.Path.empty() ? Dir + e.Name : e.Path);
    return false;
  }
  Name = e.Name;
  return Take(Dir + e.Name);
}

// The last step for every accepted path, which must not be empty. It returns true, closing the
// dialog, only once Chosen is set; a refusal leaves the reason in Status.
bool TFileDialogBox::Take(const std::string& path) {
  std::error_code ec;
  // Accept has already tried the path as a folder, so a trailing '/' here names a folder that does
  // not exist.
  if (path.back() == '/') {
    Status = "No such folder";
    return false;
  }
  // Only opening needs an existing file. When saving, the path is taken whether or not the file
  // exists.
  if (Mode == TFileDialogMode::fdOpen && !fs::is_regular_file(path, ec)) {
    Status = "No such file";
    return false;
  }
  Chosen = path;
  return true;
}

// NOLINTNEXTLINE(readability-function-cognitive-complexity): one case per event and key of the box
bool TFileDialogBox::Handle(const SDL_Event& event) {
  const int count = static_cast<int>(List.size());
  switch (event.type) {
    case SDL_KEYDOWN:
      switch (event.key.keysym.sym) {
        case SDLK_UP:
          // With no highlight, Up starts at the first entry. Down needs no such case, as -1 + 1 is
          // already 0.
          Select(Selected < 0 ? 0 : Selected - 1);
          break;
        case SDLK_DOWN:
          Select(Selected + 1);
          break;
        case SDLK_PAGEUP:
          // No highlight counts as the first entry here, so that paging down does not fall one row
          // short.
          Select(std::max(0, Selected) - VisibleRows());
          break;
        case SDLK_PAGEDOWN:
          Select(std::max(0, Selected) + VisibleRows());
          break;
        case SDLK_HOME:
          Select(0);
          break;
        case SDLK_END:
          Select(count - 1);
          break;
        case SDLK_BACKSPACE:
          Status.clear();
          if (!Name.empty()) {
            // Whole characters go, not bytes of one.
            do Name.pop_back();
            while (!Name.empty() && (static_cast<unsigned char>(Name.back()) & 0xC0) == 0x80);
            if (!Name.empty() && (static_cast<unsigned char>(Name.back()) & 0xC0) == 0xC0) Name.pop_back();
            ListFocus = false;
          } else if (event.key.repeat == 0 && Dir != "/") {
            // The repeat test means that holding Backspace to erase a name stops at the empty line
            // instead of running on up the folders.
            ChangeFolder(Dir + "..");
          }
          break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          // Only noted here; the matching release acts on it.
          EnterDown = true;
          break;
        case SDLK_ESCAPE:
          EscapeDown = true;
          break;
        default:
          break;
      }
      return false;
    case SDL_KEYUP:
      // Enter and Escape act when released, so their release does not reach
      // the game (Escape there leaves the field).
      switch (event.key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          if (!EnterDown) return false;
          // Reset because Accept may open a folder and leave the dialog running, and the next
          // release needs a press of its own.
          EnterDown = false;
          return Accept();
        case SDLK_ESCAPE:
          if (!EscapeDown) return false;
          Chosen.clear();
          return true;
        default:
          return false;
      }
    case SDL_TEXTINPUT:
      // Bytes of 0x80 and above pass, so UTF-8 input gets in, while control characters and DEL are
      // dropped. The limit counts bytes, not characters.
      for (const char* p = event.text.text; *p != 0 && Name.size() < MaxNameBytes; ++p) {
        const auto ch = static_cast<unsigned char>(*p);
        if (ch >= 0x20 && ch != 0x7F) Name += *p;
      }
      ListFocus = false;
      Status.clear();
      return false;
    case SDL_MOUSEBUTTONDOWN: {
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      const int x = event.button.x, y = event.button.y;
      // A press on a button is only remembered here. It acts if the release lands on the same
      // button.
      PressedButton = Inside(OkButton, x, y) ? 1 : Inside(CancelButton, x, y) ? 2 : 0;
      if (PressedButton != 0) return false;
      const int i = EntryAt(x, y);
      if (i >= 0) {
        // The entry must already be highlighted, so two quick clicks on different rows select the
        // second one rather than opening it.
        if (event.button.clicks >= 2 && i == Selected) return Open(i);
        Select(i);
      } else if (Inside(ListBox, x, y) && x >= ListBox.Right - 1 - ScrollW) {
        // The scroll strip: a page towards the click.
        const int thumb = ListBox.Top + (ListBox.Bottom - ListBox.Top) * Top / std::max(1, count);
        ScrollBy(y < thumb ? -VisibleRows() : VisibleRows());
      } else if (Inside(NameBox, x, y)) {
        ListFocus = false;
      }
      return false;
    }
    case SDL_MOUSEBUTTONUP: {
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      const int x = event.button.x, y = event.button.y;
      const int released = Inside(OkButton, x, y) ? 1 : Inside(CancelButton, x, y) ? 2 : 0;
      const int pressed = PressedButton;
      // Cleared before the comparison, so a release elsewhere also ends the press.
      PressedButton = 0;
      if (released == 0 || released != pressed) return false;
      if (released == 1) return Accept();
      Chosen.clear();
      return true;
    }
    case SDL_MOUSEWHEEL: {
      // SDL reports a turn away from the user as positive and inverts the sign for flipped wheels.
      // Undoing that makes positive mean up, so Top falls by three rows a step.
      const int y = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      ScrollBy(-3 * y);
      return false;
    }
    default:
      return false;
  }
}

void TFileDialogBox::Draw(TCanvas& canvas) const {
  DrawFrame(canvas, Box);
  DrawTitle(canvas, Box, Box.Top + 10, Title);
  const int textW = Box.Right - Box.Left - 2 * Margin;
  Write(canvas, Box.Left + Margin, Box.Top + 10 + TitleH + 6, FitFromLeft(canvas, Dir + Mask, textW), Ink);

  // The list, with its scroll strip when it holds more than it shows.
  Fill(canvas, ListBox, ListPaper);
  Outline(canvas, ListBox, Brown);
  const int rows = VisibleRows();
  const int count = static_cast<int>(List.size());
  const int rowRight = ListBox.Right - 1 - ScrollW;
  for (int r = 0; r < rows && Top + r < count; ++r) {
    const int i = Top + r;
    const TEntry& e = List[i];
    const int y = ListBox.Top + 2 + r * Row;
    const bool marked = i == Selected;
    // Blue while Enter would act on this entry, brown while the name line has the focus.
    if (marked) Fill(canvas, {ListBox.Left + 2, y, rowRight, y + Row}, ListFocus ? Blue : Brown);
    // Only real sub-folders get a '/'. The ".." entry and the one carrying its own Path are shown
    // as named.
    const std::string text = e.Folder && e.Name != ".." && e.Path.empty() ? e.Name + "/" : e.Name;
    Write(canvas, ListBox.Left + 6, y + 2, FitFromLeft(canvas, text, rowRight - ListBox.Left - 10),
          marked     ? MarkInk
          : e.Folder ? FolderInk
                     : Ink);
  }
  if (Unreadable) Write(canvas, ListBox.Left + 6, ListBox.Top + 2 + Row, "This folder cannot be read", Warning);
  const TRect strip = {rowRight, ListBox.Top + 1, ListBox.Right - 1, ListBox.Bottom - 1};
  Fill(canvas, strip, Track);
  if (count > rows) {
    const int h = strip.Bottom - strip.Top;
    // Both ends scale with the list: a strip 200 high with Top 10, 10 rows and 40 entries gives a
    // thumb from 50 to 100 within it. In a very long list the thumb is kept at least 6 pixels
    // high.
    const int from = strip.Top + h * Top / count, to = strip.Top + h * std::min(count, Top + rows) / count;
    Fill(canvas, {strip.Left + 2, from, strip.Right - 2, std::max(to, from + 6)}, Brown);
  }

  // The name line, with the caret while the keys type into it.
  Write(canvas, Box.Left + Margin, NameBox.Top + 4, "File name:", Ink);
  Fill(canvas, NameBox, MarkInk);
  Outline(canvas, NameBox, Frame);
  const std::string shown = FitFromLeft(canvas, Name, NameBox.Right - NameBox.Left - 12);
  Write(canvas, NameBox.Left + 4, NameBox.Top + 4, shown, Ink);
  if (!ListFocus) {
    // Measured on the shortened text, so the caret follows the last character even when the start
    // of the name is cut.
    const int cx = NameBox.Left + 5 + canvas.TextWidth(shown);
    Fill(canvas, {cx, NameBox.Top + 3, cx + 1, NameBox.Bottom - 3}, Ink);
  }

  if (!Status.empty()) Write(canvas, Box.Left + Margin, OkButton.Top + 6, Status, Warning);
  DrawButton(canvas, OkButton, "OK", {PressedButton == 1, false, false});
  DrawButton(canvas, CancelButton, "Cancel", {PressedButton == 2, false, false});
}

bool RunFileDialog(TDrawSurface& surface, TFileDialogMode mode, const std::string& title, const std::string& folder,
                   const std::string& mask, std::string& chosen, const std::function<void()>& present,
                   const std::string& autosaves) {
  // Emptied before anything can fail, so every false return leaves it empty.
  chosen.clear();
  if (surface.ScanLines.empty()) return false;
  TCanvas& canvas = surface.GetCanvas();
  // Made before the dialog, whose constructor already changes the canvas's font.
  const TKeepCanvas kept(canvas);
  // The layout gets 20 pixels less than the surface's height, which puts the box 10 pixels above
  // the true middle when there is room.
  TFileDialogBox dialog(mode, title, folder, mask, surface.Width, surface.Height - 20, canvas, autosaves);

  // The game reads no text; the name line does, while the dialog is open.
  const bool typing = SDL_IsTextInputActive();
  if (!typing) SDL_StartTextInput();
  // Drops text already queued, such as the character of the key that opened the dialog, which
  // would otherwise land in the name line.
  SDL_FlushEvent(SDL_TEXTINPUT);

  const bool answered = RunModalOverPicture(
      surface, [&dialog](TCanvas& c) { dialog.Draw(c); }, [&dialog](const SDL_Event& e) { return dialog.Handle(e); },
      present);
  if (!typing) SDL_StopTextInput();
  // A run that ended without an answer counts as cancelled, and the caller sees the same empty
  // result.
  if (!answered) dialog.Chosen.clear();
  chosen = dialog.Chosen;
  return !chosen.empty();
}
