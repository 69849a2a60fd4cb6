#pragma once

// The one test environment every test binary runs in (tests/support/TestMain.cpp): before each
// test and after it, every process-wide state the tests can reach goes back to how a fresh
// process starts. Engine test binaries reset the engine's state; game test binaries the game's
// statics too, through the same reset functions the scenes call when they are built.
//
// Left alone, because nothing a test observes leaks through them: the registries the start-up
// fills and every later registration replaces by name (prefabs, popup factories, the control
// server's state fields, sound clips, sorting layers), caches of results that depend only on
// their inputs (rasterized sprites, synthesized wavetables, glyphs), and the assets root, which
// suites set once in SetUpTestSuite. A test that needs one of them empty clears it itself.
//
// The test binaries also run once more as a whole, shuffled, in one process (ctest's
// "<binary>.shuffled" entries), so a state that leaks from one test into the next fails the
// build instead of hiding behind one process per test.
namespace testsupport {

// Puts every process-wide state back to its start: the engine's (clock, random generator,
// installed preference store, popups, game events, captured log, screen size, data folder,
// analytics SDK) and, in game test binaries, every game module's statics.
void ResetProcessState();

// The game modules' part of ResetProcessState: nothing in engine test binaries.
void ResetGameStatics();

}  // namespace testsupport
