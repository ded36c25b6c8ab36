// SPDX-License-Identifier: GPL-3.0-or-later
// The open and save dialogs on the real window, drawn in the game's own style
// over the picture: a parchment box with a dark frame, the title, the folder,
// a list of its sub-folders and of the files matching the mask (with ".." for
// the folder above), the file name line and the OK and Cancel buttons. The
// Load Game dialog lists the game's autosave folder (given by the game) first,
// as "[Autosaves]".
//
// Keys: the arrows, Page Up and Page Down, Home and End move in the list;
// typing and Backspace edit the name (Backspace on an empty name goes up a
// folder); Enter opens the highlighted folder or takes the name; Escape
// cancels. Mouse: a click picks an entry, a double click or OK opens a folder
// or takes a file, the wheel scrolls.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "graphics/Canvas.h"
#include "graphics/DrawSurf.h"
#include "platform/sdl/SdlTypes.h"

enum class TFileDialogMode { fdOpen, fdSave };

class TFileDialogBox {
public:
  struct TEntry {
    std::string Name;
    bool Folder = false;
    std::string Path;  // where a folder entry leads when not inside the folder shown ("" when it is)
  };

  // autosaves: the folder the "[Autosaves]" entry leads to ("" for none).
  TFileDialogBox(TFileDialogMode mode, const std::string& title, const std::string& folder, const std::string& mask,
                 int screenW, int screenH, TCanvas& canvas, const std::string& autosaves = "");

  // The folder shown, always ending in '/'.
  const std::string& Folder() const { return Dir; }
  const std::vector<TEntry>& Entries() const { return List; }
  // Shows another folder (the name line keeps its text).
  void ChangeFolder(const std::string& folder);

  // One event: false while the dialog stays open; true once it closed, with
  // Chosen the full path taken, or "" when cancelled.
  bool Handle(const SDL_Event& event);
  std::string Chosen;

  void Draw(TCanvas& canvas) const;

  // Layout, for drawing and for tests that click.
  TRect Bounds() const { return Box; }
  TRect ListRect() const { return ListBox; }
  TRect NameRect() const { return NameBox; }
  TRect OkRect() const { return OkButton; }
  TRect CancelRect() const { return CancelButton; }
  int RowHeight() const { return Row; }
  int VisibleRows() const;
  // The entry drawn at (x, y), or -1.
  int EntryAt(int x, int y) const;

  int Selected = -1;       // highlighted entry, -1 none
  int Top = 0;             // first entry shown
  std::string Name;        // the file name line
  bool ListFocus = false;  // Enter acts on the highlighted entry rather than the name
  std::string Status;      // a short word of what went wrong, shown under the name

private:
  void Select(int i);
  void ScrollBy(int rows);
  void KeepSelectionShown();
  // Enter or OK: open the highlighted folder, or take the name.
  bool Accept();
  // The entry itself: a folder opens, a file is taken.
  bool Open(int i);
  bool Take(const std::string& path);

  TFileDialogMode Mode;
  std::string Autosaves;
  std::string Title, Mask, Dir;
  std::vector<TEntry> List;
  bool Unreadable = false;  // the folder could not be listed
  TRect Box, ListBox, NameBox, OkButton, CancelButton;
  int Row = 0;
  int TitleH = 0;
  // Buttons and keys act on release, and only when pressed while the dialog
  // was open, so neither the click nor the key that opened it closes it.
  int PressedButton = 0;  // 1 OK, 2 Cancel
  bool EnterDown = false, EscapeDown = false;
};

// Runs the dialog over the surface until it closes; present puts the surface
// on the window. Returns true with chosen set, or false when cancelled. A
// request to quit cancels and stays queued for the main loop.
bool RunFileDialog(TDrawSurface& surface, TFileDialogMode mode, const std::string& title, const std::string& folder,
                   const std::string& mask, std::string& chosen, const std::function<void()>& present,
                   const std::string& autosaves = "");
