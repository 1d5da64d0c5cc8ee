// Keeps the sdk library non-empty until its first stand-in lands.
namespace sdk { int placeholder = 0; }
