#pragma once

// Command identifiers shared by the menu items, the parameter dialog's
// buttons and the handler bindings.
enum CommandId {
    ID_QUIT = 5999,
    ID_GENERATOR = 6000,
    ID_DOTTED = 6001,
    ID_PARAMETERS = 6002,
    ID_DIALOG_OK = 6003,
    ID_DIALOG_CANCEL = 6004,
    ID_GAIN_UP = 6005,
    ID_GAIN_DOWN = 6006,
    ID_GAIN_OFF = 6007,
    ID_SCALE = 6008,
    ID_SAVE_IMAGE = 6009,
};
