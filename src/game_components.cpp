// Anchors the game library until the game components arrive.
