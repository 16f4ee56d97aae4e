// Keeps the game library non-empty while its subsystems are being written.
namespace game { void GameAnchor() {} }
