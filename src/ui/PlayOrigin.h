// Where the board being played was opened from. A level opened from the level map ends on the
// map's own ways on (next level, retry, the map); a level tried out from the level editor goes
// back to the editor at its end, however it ends.
#pragma once

namespace ui {

enum class PlayOrigin { Map, Editor };

// Set by whoever opens the board, before going to it; the map's is the first.
void setPlayOrigin(PlayOrigin origin);
PlayOrigin playOrigin();

// Whether the board being played is a level editor's trial.
bool inTrial();
// The end of a trial, however the board ended: back to the editor, with the number of the level
// tried, and the origin the map's again. False when there is no editor to go back to (the
// registry says so, and the player stays where they are, still in the trial).
bool backToEditor(int levelNumber);

}  // namespace ui
