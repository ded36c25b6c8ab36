// SPDX-License-Identifier: GPL-3.0-or-later
// The message and question boxes over the picture.
#include "platform/sdl/SdlMessageBox.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Platform.h"
#include "platform/sdl/PictureFit.h"
#include "platform/sdl/SdlBoxStyle.h"
#include "platform/sdl/SdlModal.h"

using namespace box_style;

namespace {

// The upper limit yields to a row of buttons that needs more room; the lower one holds even on a
// narrow screen.
constexpr int MinBoxW = 260, MaxBoxW = 560;
constexpr int ButtonGap = 12;
constexpr int TitleTop = 10, TitleGap = 10, TextGap = 16;
// A detail below the text (MessageDetailMark): smaller, in a faded brown.
constexpr int DetailPoints = 9, DetailGap = 6;
constexpr TColor DetailInk = RGB(110, 80, 50);

// The byte after the UTF-8 character that starts at i.
size_t NextChar(const std::string& s, size_t i) {
  // Moves by at least one byte, so loops built on it advance even over malformed text. i must lie
  // inside the string; after the last character the result is the string's size.
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

// Breaks a word too wide for a line into pieces that fit, each at least a
// character.
void BreakWord(TCanvas& canvas, std::string word, int width, std::vector<std::string>& lines) {
  while (!word.empty() && canvas.TextWidth(word) > width) {
    // The first character is taken without measuring. Were it refused for being too wide, the
    // outer loop would never shorten the word.
    size_t fits = NextChar(word, 0);
    while (fits < word.size()) {
      const size_t next = NextChar(word, fits);
      // Measures the whole prefix each time rather than adding up the widths of single characters.
      if (canvas.TextWidth(word.substr(0, next)) > width) break;
      fits = next;
    }
    // A path reads better broken after one of its folders, or a name after
    // one of its parts.
    const size_t mark = word.find_last_of("/-_.", fits - 1);
    // The mark is used only if it leaves at least half of what fits. With 20 bytes fitting, a '/'
    // at index 14 cuts after 15 bytes, while one at index 5 is ignored and the cut stays at 20.
    // The mark itself ends the upper line.
    if (mark != std::string::npos && mark + 1 >= fits / 2 && mark + 1 < fits) fits = mark + 1;
    lines.push_back(word.substr(0, fits));
    word.erase(0, fits);
  }
  if (!word.empty()) lines.push_back(word);
}

}  // namespace

// Fills lines greedily, paragraph by paragraph. The result always has at least one line, even for
// empty text, and empty lines at the end are dropped while those in between stay.
std::vector<std::string> WrapText(TCanvas& canvas, const std::string& text, int width) {
  std::vector<std::string> lines;
  size_t from = 0;
  // The comparison includes the end, so empty text still passes through once. The last paragraph
  // sets from to size + 1, which ends the loop.
  while (from <= text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string paragraph = text.substr(from, end - from);
    std::replace(paragraph.begin(), paragraph.end(), '\t', ' ');
    // Text with "\r\n" line ends thus wraps the same as text with "\n".
    std::erase(paragraph, '\r');
    std::string line;
    size_t at = 0;
    while (at < paragraph.size()) {
      const size_t wordStart = paragraph.find_first_not_of(' ', at);
      if (wordStart == std::string::npos) break;
      const size_t wordEnd = std::min(paragraph.find(' ', wordStart), paragraph.size());
      const std::string word = paragraph.substr(wordStart, wordEnd - wordStart);
      at = wordEnd;
      // Words are joined by a single space, so runs of spaces shrink to one and indentation is
      // lost.
      const std::string joined = line.empty() ? word : line + " " + word;
      if (canvas.TextWidth(joined) <= width) {
        line = joined;
        continue;
      }
      if (!line.empty()) lines.push_back(line);
      line.clear();
      // The last piece of a broken word starts the next line.
      std::vector<std::string> pieces;
      // The word may fit on a line of its own, in which case it comes back as a single piece. As
      // it is never empty, there is always a piece for back() below.
      BreakWord(canvas, word, width, pieces);
      lines.insert(lines.end(), pieces.begin(), pieces.end() - 1);
      line = pieces.back();
    }
    lines.push_back(line);  // an empty one for an empty line of the text
    from = end + 1;
  }
  while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

// Measures everything first, then sets the width, then the height, and places the buttons last.
// The fonts have to be switched in this order, since each measurement uses the font then set on
// the canvas.
TMessageBoxDialog::TMessageBoxDialog(const std::string& caption, const std::string& text,
                                     const std::vector<std::string>& answers, int escape, int screenW, int screenH,
                                     TCanvas& canvas)
    : Caption(caption), Answers(answers), Escape(escape) {
  // There is always at least one button, which MoveDefault relies on when it divides by their
  // number.
  if (Answers.empty()) Answers.push_back("Ok");
  canvas.SetFontSize(TitlePoints);
  canvas.SetFontStyle(fsBold);
  const int titleH = canvas.TextHeight("Ag"), titleW = canvas.TextWidth(Caption);
  canvas.SetFontSize(TextPoints);
  std::vector<int> buttonW;
  // Starts one gap short because each button adds a gap: two buttons of 80 give -12 + 92 + 92 =
  // 172, which is 80 + 12 + 80. The labels are measured in bold, as the style set for the title
  // still holds.
  int buttonsW = -ButtonGap;
  for (const std::string& a : Answers) {
    buttonW.push_back(std::max(ButtonW, canvas.TextWidth(a) + 24));
    buttonsW += buttonW.back() + ButtonGap;
  }
  canvas.SetFontStyle(0);
  LineH = canvas.TextHeight("Ag") + 2;

  // As wide as the text wants, within limits; the text wrapped to the widest
  // box the screen allows, and so is its detail in its own font.
  const size_t mark = text.find(MessageDetailMark);
  // A screen 640 wide gives 560, one 400 wide gives 368. Never going below MinBoxW also keeps the
  // bounds of the clamp below in order.
  const int widest = std::max(std::min(MaxBoxW, screenW - 32), MinBoxW);
  const std::vector<std::string> lines = WrapText(canvas, text.substr(0, mark), widest - 2 * Margin);
  int textW = 0;
  for (const std::string& line : lines) textW = std::max(textW, canvas.TextWidth(line));
  if (mark != std::string::npos) {
    canvas.SetFontSize(DetailPoints);
    // Skips the mark itself, a single byte, and wraps the rest in the smaller font just set.
    Detail = WrapText(canvas, text.substr(mark + 1), widest - 2 * Margin);
    for (const std::string& line : Detail) textW = std::max(textW, canvas.TextWidth(line));
    DetailLineH = canvas.TextHeight("Ag") + 1;
    canvas.SetFontSize(TextPoints);
  }
  // The box is as wide as its widest part needs. The upper bound is raised for a long row of
  // buttons, so that the row stays inside the box.
  const int w =
      std::clamp(std::max({textW, titleW, buttonsW}) + 2 * Margin, MinBoxW, std::max(widest, buttonsW + 2 * Margin));

  // A text too long for the screen shows as much as fits, and says so.
  const int detailH = Detail.empty() ? 0 : DetailGap + DetailLineH * static_cast<int>(Detail.size());
  const int fixedH = TitleTop + titleH + TitleGap + TextGap + ButtonH + Margin + detailH;
  // Only the main text gives way; title, detail and buttons keep their full height. With a screen
  // of 460, 120 fixed and lines of 18 there is room for 18 lines. At least one is kept.
  const int room = std::max(1, (screenH - 16 - fixedH) / LineH);
  Shown = lines;
  if (static_cast<int>(Shown.size()) > room) {
    Shown.resize(size_t(room));
    Shown.back() += "...";
  }
  const int h = fixedH + LineH * static_cast<int>(Shown.size());
  const int left = (screenW - w) / 2, top = std::max(0, (screenH - h) / 2);
  Box = {left, top, left + w, top + h};
  TextY = Box.Top + TitleTop + titleH + TitleGap;
  DetailY = TextY + LineH * static_cast<int>(Shown.size()) + DetailGap;

  // Centres the row as a whole, and the buttons then run left to right in the order of Answers, so
  // an index means the same in both.
  int x = (Box.Left + Box.Right - buttonsW) / 2;
  const int buttonsTop = Box.Bottom - Margin - ButtonH;
  for (const int bw : buttonW) {
    Buttons.push_back({x, buttonsTop, x + bw, buttonsTop + ButtonH});
    x += bw + ButtonGap;
  }
}

int TMessageBoxDialog::ButtonAt(int x, int y) const {
  for (int i = 0; i < ButtonCount(); ++i)
    if (Inside(Buttons[size_t(i)], x, y)) return i;
  return -1;
}

void TMessageBoxDialog::MoveDefault(int step) {
  const int n = ButtonCount();
  // Wraps at both ends. The extra + n is needed because % keeps the sign in C++: with 3 buttons,
  // -1 from 0 gives (-1 + 3) % 3 = 2.
  Default = ((Default + step) % n + n) % n;
}

bool TMessageBoxDialog::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      switch (event.key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          // Only noted here. The release answers, with whatever button is the default by then.
          EnterDown = true;
          break;
        case SDLK_ESCAPE:
          EscapeDown = true;
          break;
        case SDLK_LEFT:
          MoveDefault(-1);
          break;
        case SDLK_RIGHT:
          MoveDefault(1);
          break;
        case SDLK_TAB:
          MoveDefault((event.key.keysym.mod & KMOD_SHIFT) ? -1 : 1);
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
          // A release without a press seen here belongs to a key that was already down when the
          // box opened.
          if (!EnterDown) return false;
          Chosen = Default;
          return true;
        case SDLK_ESCAPE:
          if (!EscapeDown) return false;
          Chosen = Escape;
          return true;
        default:
          return false;
      }
    case SDL_MOUSEMOTION:
      Hover = ButtonAt(event.motion.x, event.motion.y);
      return false;
    case SDL_MOUSEBUTTONDOWN:
      // A press beside the buttons stores -1, so dragging onto a button afterwards does not
      // answer.
      if (event.button.button == SDL_BUTTON_LEFT) Pressed = ButtonAt(event.button.x, event.button.y);
      return false;
    case SDL_MOUSEBUTTONUP: {
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      const int released = ButtonAt(event.button.x, event.button.y);
      const int pressed = Pressed;
      Pressed = -1;
      // The first test is needed because pressing and releasing outside all buttons gives -1 on
      // both sides, which would compare equal.
      if (released < 0 || released != pressed) return false;
      Chosen = released;
      return true;
    }
    default:
      return false;
  }
}

void TMessageBoxDialog::Draw(TCanvas& canvas) const {
  DrawFrame(canvas, Box);
  DrawTitle(canvas, Box, Box.Top + TitleTop, Caption);
  for (size_t i = 0; i < Shown.size(); ++i)
    Write(canvas, Box.Left + Margin, TextY + static_cast<int>(i) * LineH, Shown[i], Ink);
  canvas.SetFontSize(DetailPoints);
  for (size_t i = 0; i < Detail.size(); ++i)
    Write(canvas, Box.Left + Margin, DetailY + static_cast<int>(i) * DetailLineH, Detail[i], DetailInk);
  // Back to the size the button labels were measured with in the constructor.
  canvas.SetFontSize(TextPoints);
  // A button looks pressed only while the pointer is still over it, which matches the release
  // rule: letting go elsewhere answers nothing.
  for (int i = 0; i < ButtonCount(); ++i)
    DrawButton(canvas, Buttons[size_t(i)], Answers[size_t(i)], {Pressed == i && Hover == i, Hover == i, Default == i});
}

int RunMessageBox(TDrawSurface& surface, const std::string& caption, const std::string& text,
                  const std::vector<std::string>& answers, int escape, const std::function<void()>& present) {
  // Without scan lines there is no picture to draw on, so the question is answered as Escape
  // would.
  if (surface.ScanLines.empty()) return escape;
  TCanvas& canvas = surface.GetCanvas();
  const TKeepCanvas kept(canvas);
  TMessageBoxDialog box(caption, text, answers, escape, surface.Width, surface.Height - 20, canvas);
  int mx = 0, my = 0;
  // Hover otherwise changes only on mouse motion, so a button already under the pointer would stay
  // unlit until the mouse moved.
  if (PointerOnPicture(mx, my)) box.Hover = box.ButtonAt(mx, my);
  const bool answered = RunModalOverPicture(
      surface, [&box](TCanvas& c) { box.Draw(c); }, [&box](const SDL_Event& e) { return box.Handle(e); }, present);
  // When the loop ends without an answer, Chosen still holds its initial -1, which need not be the
  // caller's escape value.
  return answered ? box.Chosen : escape;
}
