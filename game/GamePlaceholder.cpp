// Keeps the game library non-empty until its first source lands.
namespace game { int placeholder = 0; }
