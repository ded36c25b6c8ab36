// SPDX-License-Identifier: GPL-3.0-or-later
// The frame numbers of the game's sprite set kestra.spr: which picture each
// number holds. The screens draw by these names and the asset generator's
// geometry table (tools/make-assets/Geometry.h) paints by them, so the two
// always agree on where a picture lies. A run of frames has a first frame and
// a count; the frame of one member of a run is its first plus its place.
#pragma once

// ---- Land grid: the four 32 x 32 quarters of every map cell --------------
constexpr int frLand = 0;   // a land quarter; plus a corner mask, the coast
constexpr int frCoast = 1;  // coast quarters by corner mask 1..14
constexpr int frCoastCount = 14;
constexpr int frSea = 15;  // open sea in its ripple phases 0..2
constexpr int frSeaPhases = 3;
constexpr int frBackgroundSea = frSea + 1;  // the sea behind the title menu and the options
constexpr int frMine = 18;                  // a mine, at (+16, +16) in its cell

// ---- The frame round a window, in the pieces its tiles lay --------------
constexpr int frBorder = 19;  // first of the pieces 0..9 (GetNomRamki)
constexpr int frBorderPieces = 10;
constexpr int frBorderTopLeft = 19;
constexpr int frBorderLeft = 20;
constexpr int frBorderLeftBoss = 21;
constexpr int frBorderBottomLeft = 22;
constexpr int frBorderTop = 23;
constexpr int frBorderBottom = 24;
constexpr int frBorderTopRight = 25;
constexpr int frBorderRightBoss = 26;
constexpr int frBorderRight = 27;
constexpr int frBorderBottomRight = 28;

constexpr int frGrid = 29;        // the grid lines over one map cell
constexpr int frSpare = 30;       // never drawn
constexpr int frScreenFill = 31;  // the tile that covers the screen between screens

// ---- The panel window -----------------------------------------------------
constexpr int frPanelBars = 32;  // first of its eight bar pieces
constexpr int frPanelPieces = 8;
constexpr int frPanelTitleLeft = 32;
constexpr int frPanelTitleMiddle = 33;
constexpr int frPanelTitleRight = 34;
constexpr int frPanelLeftSide = 35;
constexpr int frPanelRightSide = 36;
constexpr int frPanelBottomLeft = 37;
constexpr int frPanelBottomMiddle = 38;
constexpr int frPanelBottomRight = 39;

// The panel buttons 1..13, each in three looks: plain, under the pointer,
// pressed (the button's BtnState); one run of thirteen per look.
constexpr int frButtons = 40;
constexpr int frButtonCount = 13;
constexpr int frButtonLooks = 3;
constexpr int ButtonFrame(int button, int look) { return frButtons + frButtonCount * look + button - 1; }

constexpr int frChartSea = 79;  // the small map's background tile

// ---- Marks over the field's cells -----------------------------------------
constexpr int frMarks = 80;  // the five marks in this order
constexpr int frMarkCount = 5;
constexpr int frTargetMark = 80;  // a cell the selected object's guns reach
constexpr int frFortWork = 81;    // a monitor is building a fort here
constexpr int frFortSite = 82;    // a monitor may build a fort here
constexpr int frMineWork = 83;    // a monitor is laying a mine here
constexpr int frMineSite = 84;    // a monitor may lay a mine here

// ---- Players --------------------------------------------------------------
constexpr int frPlayers = 4;
constexpr int frPlayerKinds = 85;  // the setup's player icon, by kind: absent, person, computer
constexpr int frPlayerKindCount = 3;
constexpr int frWindRoses = 88;  // the wind rose in each player's colours, by player

// ---- Terrain pictures -----------------------------------------------------
constexpr int frReef = 92;
constexpr int frRock = 93;

// ---- Ships, cannons, forts and citadels, and wrecks -------------------------
// Each player has a run of fifteen: its classes 1..14, then its wreck.
constexpr int frObjects = 94;  // class 1 of player 0, at (+8, +4) in its cell
constexpr int frClassCount = 14;
constexpr int frWreck = frObjects + frClassCount;  // player 0's wreck, at (+10, +12)
constexpr int frPlayerRun = frClassCount + 1;
constexpr int ObjectFrame(int owner, int cls) { return frObjects + frPlayerRun * owner + cls - 1; }
constexpr int WreckFrame(int owner) { return frWreck + frPlayerRun * owner; }

// ---- The picture beside the title menu, cut in three ----------------------
constexpr int frLighthouseTop = 154;   // at (X0 - 180, Y0)
constexpr int frShipUnderSail = 155;   // at (X0 - 322, Y0 + 141)
constexpr int frLighthouseFoot = 156;  // at (X0 - 180, Y0 + 141)

constexpr int frTotal = 157;  // frame numbers 0 .. 156
// Each run ends where the next begins.
static_assert(frCoast + frCoastCount == frSea && frSea + frSeaPhases == frMine && frMine + 1 == frBorder);
static_assert(frBorderBottomRight == frBorder + frBorderPieces - 1 && frBorderBottomRight + 1 == frGrid);
static_assert(frPanelBottomRight == frPanelBars + frPanelPieces - 1 && frPanelBottomRight + 1 == frButtons);
static_assert(ButtonFrame(1, frButtonLooks) == frChartSea && frMarks + frMarkCount == frPlayerKinds);
static_assert(frPlayerKinds + frPlayerKindCount == frWindRoses && frWindRoses + frPlayers == frReef);
static_assert(WreckFrame(frPlayers - 1) + 1 == frLighthouseTop && frLighthouseFoot + 1 == frTotal);

// ---- Frames after the classic set's last ----------------------------------
// Our own set carries more pictures after frame 156. A set made to the
// classic count ends at frTotal, so the screens draw these only when the set
// holds them (TSprite::FrameCount) and otherwise do without.
constexpr int frSplash = frTotal;  // a salvo's splash on a missed cell, at (0, 0) in its cell
// The slate bezel under the wind rose that carries its four letters and the
// dot of a diagonal wind, at (screen width - 122, 6), drawn before the rose.
constexpr int frRoseBezel = frSplash + 1;

// A shallow spot's round patch as a sandy shoal instead of four coast
// corners: quarters top-left, top-right, bottom-left, bottom-right, one run
// of four per shape.
constexpr int frShoal = frRoseBezel + 1;
constexpr int frShoalQuarters = 4;
constexpr int frShoalShapes = 2;
constexpr int ShoalFrame(int shape, int quarter) { return frShoal + frShoalQuarters * shape + quarter; }

// More looks of the land, sea and coast quarters, so the field does not
// repeat every 32 pixels: each joins every other look of every quarter.
constexpr int frMoreLand = ShoalFrame(frShoalShapes, 0);
constexpr int frMoreLandLooks = 3;
constexpr int frMoreSea = frMoreLand + frMoreLandLooks;  // a run of the ripple phases per look
constexpr int frMoreSeaLooks = 3;
constexpr int MoreSeaFrame(int look, int phase) { return frMoreSea + frSeaPhases * look + phase; }
constexpr int frMoreCoast = MoreSeaFrame(frMoreSeaLooks, 0);  // a run of the corner masks 1..14 per look
constexpr int frMoreCoastLooks = 2;
constexpr int MoreCoastFrame(int look, int mask) { return frMoreCoast + frCoastCount * look + mask - 1; }
constexpr int frMoreReefs = MoreCoastFrame(frMoreCoastLooks, 1);  // other lines of coral heads
constexpr int frMoreReefLooks = 2;

// The battle's passing pictures, drawn in the frames the pauses of a salvo
// already show. A muzzle flash over a firing gun, its flash then its smoke.
constexpr int frMuzzleFlash = frMoreReefs + frMoreReefLooks;
constexpr int frMuzzleFlashSteps = 2;
// The fireball of a hit and the smoke it leaves, over the cell hit.
constexpr int frExplosion = frMuzzleFlash + frMuzzleFlashSteps;
constexpr int frExplosionSteps = 4;
// Flames on a ship or stronghold at half its armour or less, two flickers,
// at (+8, +4) like the object.
constexpr int frFire = frExplosion + frExplosionSteps;
constexpr int frFireFlickers = 2;
// A ship going down, by hull size (small, medium, large), each in steps from
// heeling over to the last of its masts; painted in player 0's colours, which
// the field turns into the owner's. At (+8, +4) like the object.
constexpr int frSinking = frFire + frFireFlickers;
constexpr int frHullSizes = 3;
constexpr int frSinkingSteps = 3;
constexpr int SinkingFrame(int hull, int step) { return frSinking + frSinkingSteps * hull + step; }
// The burnt-out walls of a fallen citadel or fort, at (+8, +4).
constexpr int frRuin = SinkingFrame(frHullSizes, 0);
// The game's name in brass under a compass star, right of the title menu's
// window (screens/Menus.cpp places it).
constexpr int frTitleLogo = frRuin + 1;

constexpr int frOwnTotal = frTitleLogo + 1;
static_assert(frRoseBezel == frSplash + 1 && frShoal == frRoseBezel + 1 && frMoreLand + frMoreLandLooks == frMoreSea);
static_assert(MoreSeaFrame(frMoreSeaLooks - 1, frSeaPhases - 1) + 1 == frMoreCoast);
static_assert(MoreCoastFrame(frMoreCoastLooks - 1, frCoastCount) + 1 == frMoreReefs);
static_assert(frExplosion == frMuzzleFlash + frMuzzleFlashSteps && frFire == frExplosion + frExplosionSteps);
static_assert(SinkingFrame(frHullSizes - 1, frSinkingSteps - 1) + 1 == frRuin);
