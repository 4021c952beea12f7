// Placeholder until the game has sources of its own.
