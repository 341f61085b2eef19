// Placeholder translation unit so the player library exists before its windows.
