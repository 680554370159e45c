// Anchors the tools library until the tools arrive.
