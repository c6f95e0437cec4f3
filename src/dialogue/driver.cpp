#include "dialogue/driver.h"

#include <optional>
#include <string>
#include <utility>

#include "console/error_stop.h"
#include "console/line_input.h"
#include "console/notes.h"
#include "console/print.h"
#include "dialogue/dialogue_locations.h"
#include "dialogue/error_cause.h"
#include "dialogue/problem_entry.h"
#include "dialogue/stability_notes.h"
#include "present/plot.h"
#include "present/samples_block.h"
#include "present/table.h"
#include "solver/excitation.h"
#include "solver/solve_response.h"
#include "solver/stores.h"
#include "state/ending.h"
#include "state/version.h"

namespace zorvant {

namespace {
constexpr int16_t kNewRunRow = 24;
constexpr int16_t kNewRunColumn = 10;

// How each question after a solve takes its answer.
constexpr TextChoice kPlotChoice{
    "at GRAPHIC PLOT", {"Y", "y"}, 'Y', "no", "only Y or y draws the plot"};
constexpr TextChoice kSummaryChoice{
    "at MAXIMUM - MINIMUM", {"Y", ""}, 'Y', "no", "only Y shows the extremes alone"};
constexpr TextChoice kNewRunAfterPlotChoice{
    "at NEW PLOT after the plot", {"Y", "y"}, 'Y', "no", "only Y or y starts a new run"};
// After a table the exact answer is the end: only N ends.
constexpr TextChoice kEndAfterTableChoice{
    "at NEW PLOT after the table", {"N", ""}, 'N', "yes", "only N ends the program"};

void LineEnds(Console& console, int count) {
  for (int i = 0; i < count; ++i) LineEnd(console);
}

// The plot path's question stands on row 24 from column 15; true for a new run.
bool AskNewRunAfterPlot(Console& console, ProgramState& s) {
  PlaceCursor(console, kNewRunRow, kNewRunColumn, kPlaceNewRunQuestion);
  NextZone(console);
  PrintText(console, "DO YOU WISH A NEW PLOT (Y/N) ");
  s.NEWRUNREPLY = AskText(console, "", &kNewRunAfterPlotChoice);
  return Chooses(kNewRunAfterPlotChoice, s.NEWRUNREPLY);
}

// The table path's question: only "N" ends.
bool AskNewRunAfterTable(Console& console, ProgramState& s) {
  s.NEWRUNREPLY = AskText(console, "DO YOU WISH A NEW PLOT (Y/N)", &kEndAfterTableChoice);
  return !Chooses(kEndAfterTableChoice, s.NEWRUNREPLY);
}

// The solve, its samples handed on as one block when they are asked for: after a whole run,
// and also after a run that an error stop ends, before the stop goes on to the top.
void SolveAndHandOn(Console& console, ProgramState& s, int run, const Formula* input) {
  // The block names the formula of a run that takes it: one of kind code 4 (a kind out of the
  // code's range stops the solve before any input is taken).
  const bool takes_formula = input != nullptr && InputKindOf(PlainStores{}, s) == InputKind::kOther;
  const std::string_view formula = takes_formula ? std::string_view(input->Text()) : "";
  try {
    // The key source hears of every step boundary, so that a long solve acts on its notices.
    SolveResponse(s, console.fault, input, [&console] { console.keys->AtStepBoundary(); });
  } catch (const ErrorStopUnwind& stop) {
    const std::vector<std::string> notes = TakeBlockNotes(console);
    if (console.samples != nullptr) {
      console.samples->WriteBlock(SamplesBlock(s, run, &stop, formula, notes));
    }
    throw;
  }
  const std::vector<std::string> notes = TakeBlockNotes(console);
  if (console.samples != nullptr) {
    console.samples->WriteBlock(SamplesBlock(s, run, nullptr, formula, notes));
  }
}

void Dialogue(Console& console, ProgramState& s, const Formula* input) {
  ShowBanner(console);
  EnterProblem(console, s);
  for (int run = 1;; ++run) {
    BeginRunNotes(console);
    EnterRunSettings(console, s);
    if (const std::optional<std::string> note = StabilityNote(s, run)) TellNote(console, *note);
    SolveAndHandOn(console, s, run, input);
    s.PLOTREPLY = AskText(console, "GRAPHIC PLOT (Y/N) ", &kPlotChoice);
    if (Chooses(kPlotChoice, s.PLOTREPLY)) {
      DrawPlot(console, s);
      if (!AskNewRunAfterPlot(console, s)) return;
      ClearScreen(console);
    } else {
      s.SUMMARYREPLY =
          AskText(console, " DISPLAY ONLY THE MAXIMUM - MINIMUM (Y/N) ", &kSummaryChoice);
      if (Chooses(kSummaryChoice, s.SUMMARYREPLY)) {
        ShowSummary(console, s);
      } else {
        ShowTableAndSummary(console, s);
      }
      if (!AskNewRunAfterTable(console, s)) return;
    }
    ResetRun(s);
  }
}
}  // namespace

void ShowBanner(Console& console) {
  ClearScreen(console);
  LineEnd(console);
  TabTo(console, 20);
  PrintText(console, "ZORVANT");
  LineEnds(console, 2);
  PrintText(console, "TRANSIENT RESPONSE OF LINEAR SYSTEMS BY THE STATE-VARIABLE METHOD");
  LineEnds(console, 2);
  PrintText(console, "TRAPEZOID-RULE INTEGRATION OF THE PHASE-VARIABLE EQUATIONS");
  LineEnds(console, 2);
  PrintText(console, "INPUTS: IMPULSE, STEP, RAMP OR A FUNCTION OF TIME");
  LineEnds(console, 2);
  PrintText(console, "RESULTS: CHARACTER PLOT, TABLE OR EXTREMES");
  LineEnds(console, 2);
  TabTo(console, 10);
  PrintText(console, "VERSION " + std::string(kVersion));
  LineEnds(console, 3);
  PrintText(console, "THE PROGRAM SOLVES THE TRANSIENT RESPONSE OF THE POLYNOMIAL");
  LineEnds(console, 2);
  PrintText(console, "EQUATION A(M)S^M+A(M-1)^S(M-1)...+A(0)/B(N)S^N+B(N-1)S^(N-1).");
  LineEnds(console, 2);
  PrintText(console, "N MUST BE EQUAL TO OR GREATER THAN M. (S=(-1)[S*W)");
  LineEnds(console, 2);
  PrintText(console, "THE INPUT MUST BE A KNOWN FUNCTION OF TIME (T)");
  LineEnds(console, 2);
  PrintText(console, "IF INPUT IS NOT A IMPULSE,STEP OR RAMP,ENTER 4 BELOW AND");
  LineEnds(console, 2);
  PrintText(console, "RELACE LINE 940 WITH EI = FCN(T).");
  LineEnds(console, 2);
}

void ResetRun(ProgramState& s) {
  s.YMIN = 0;
  s.YMAX = 0;
  s.TYMAX = 0;
  s.TYMIN = 0;
  for (s.J = 0; s.J <= s.NSTEPS; ++s.J) s.Y[static_cast<std::size_t>(s.J)] = 0;
  for (s.J = 0; s.J <= s.N; ++s.J) {
    s.X[XIndex(s, 0, s.J)] = 0;
    s.X[XIndex(s, 1, s.J)] = 0;
  }
}

RunEnd RunProgram(Console& console, ProgramState& s, const Formula* input) {
  RunEnd end;
  try {
    Dialogue(console, s, input);
  } catch (const ErrorStopUnwind& stop) {
    ShowErrorStop(console.screen, stop);
    end.error_row = ErrorRowText(stop);
    end.error_cause = ErrorCause(stop, s, BeyondTheBoundary(s));
    end.ending = kFailureEnd;
    // The cause follows the error row in the block of the run that stopped, when it has one.
    try {
      if (console.block_written) NoteInSamples(console, *end.error_cause);
    } catch (OutputFailed& failed) {
      end.failures.push_back(std::move(failed.message));
    }
  } catch (const InputEnded&) {
    end.ending = kInputEndedEnd;
  } catch (const ProgramInterrupted& interrupted) {
    end.ending = EndBySignal(interrupted.signal);
  } catch (OutputFailed& failed) {
    end.failures.push_back(std::move(failed.message));
    end.ending = kFailureEnd;
  } catch (InputFailed& failed) {
    end.failures.push_back(std::move(failed.message));
    end.ending = kFailureEnd;
  } catch (...) {
    // None of the program's ways out: an internal error. The displays finish all the same (the
    // transcript gets its last screen), and the exception goes on to the top, which reports it
    // once the terminal is restored; a display that fails meanwhile is not the one reported.
    try {
      console.Finish();
    } catch (const OutputFailed&) {
    }
    throw;
  }
  try {
    console.Finish();
  } catch (OutputFailed& failed) {
    // An output failed while the displays finished.
    end.failures.push_back(std::move(failed.message));
    end.ending = kFailureEnd;
  }
  return end;
}

}  // namespace zorvant
