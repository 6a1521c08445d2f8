#pragma once

class wxMenuBar;

// Builds the main frame's two menus, "&Datei" and "&Einstellungen". The
// three display flags are set to false right before their check items are
// appended, so that each flag starts out as its unmarked item shows it.
wxMenuBar* BuildMenuBar(bool& showGenerator, bool& dotted, bool& showScale);
