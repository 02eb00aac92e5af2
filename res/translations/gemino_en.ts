<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>gemino</name>
    <message>
        <source>Can&apos;t find file:Back.png.Aborting...</source>
        <translation>Cannot find the file back.png. The game will now close.</translation>
    </message>
    <message>
        <source>Can&apos;t find file:lo.png.Aborting...</source>
        <translation>Cannot find the file lo.png. The game will now close.</translation>
    </message>
    <message>
        <source>Can&apos;t find file:empty.png.Aborting...</source>
        <translation>Cannot find the file empty.png. The game will now close.</translation>
    </message>
    <message>
        <source>Some picture files are missing.Pls reinstall application.Aborting ...</source>
        <translation>Some picture files are missing. Please reinstall the game. The game will now close.</translation>
    </message>
    <message>
        <source>Player 1: </source>
        <translation>Player 1: </translation>
    </message>
    <message>
        <source>Player 2: </source>
        <translation>Player 2: </translation>
    </message>
    <message>
        <source>Pairs: </source>
        <translation>Pairs: </translation>
    </message>
    <message>
        <source>Moving: </source>
        <translation>Turn: </translation>
    </message>
    <message>
        <source>Moves: %d</source>
        <translation>Moves: %d</translation>
    </message>
    <message>
        <source>Time:       %02d:%02d:%02d</source>
        <translation>Time:       %02d:%02d:%02d</translation>
    </message>
    <message>
        <source>Gemino</source>
        <translation>Gemino</translation>
    </message>
    <message>
        <source>Game already in progress.Do you want restart the game ?</source>
        <translation>A game is in progress. Do you want to restart it?</translation>
    </message>
    <message>
        <source>Draw.Do you want play again ?</source>
        <translation>It&apos;s a draw. Do you want to play again?</translation>
    </message>
    <message>
        <source>%s wins.Do you want play again ?</source>
        <translation>%s wins. Do you want to play again?</translation>
    </message>
    <message>
        <source>Cars</source>
        <translation>Vehicles</translation>
    </message>
    <message>
        <source>Cartoon</source>
        <translation>Cartoon</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Flags</translation>
    </message>
    <message>
        <source>Erotic</source>
        <translation>Romance</translation>
    </message>
    <message>
        <source> vstoupil do hry</source>
        <translation> joined the game.</translation>
    </message>
    <message>
        <source> vstoupil do hry.</source>
        <translation> joined the game.</translation>
    </message>
    <message>
        <source>Gemino server</source>
        <translation>Gemino server</translation>
    </message>
    <message>
        <source>Gemino klient</source>
        <translation>Gemino client</translation>
    </message>
    <message>
        <source>Chyba pri ziskavani lokalniho jmena.</source>
        <translation>Could not get the name of this computer.</translation>
    </message>
    <message>
        <source>Chyba pri ziskavani lokalni adresy.</source>
        <translation>Could not get the address of this computer.</translation>
    </message>
    <message>
        <source>Spojeni: Rozpojeno</source>
        <translation>Connection: not connected</translation>
    </message>
    <message>
        <source>Spojeni: Spojeno</source>
        <translation>Connection: connected</translation>
    </message>
    <message>
        <source>Server ceka na spojeni</source>
        <translation>The server is waiting for a connection</translation>
    </message>
    <message>
        <source>Client se zkousi pripojit.</source>
        <translation>The client is trying to connect.</translation>
    </message>
    <message>
        <source>Nepovedlo se vytvorit socket</source>
        <translation>Could not create a socket</translation>
    </message>
    <message>
        <source>Chyba při napojení naslouchacího socketu k rozsahu adres.</source>
        <translation>Could not bind the listening socket to the game&apos;s port.</translation>
    </message>
    <message>
        <source>Chyba při pokusu o spojení se vzdálenou stanicí %s</source>
        <translation>Could not connect to the remote computer %s</translation>
    </message>
    <message>
        <source>FD_ACCEPT obdrzeno</source>
        <translation>FD_ACCEPT received</translation>
    </message>
    <message>
        <source>Error:Klient je jiz pripojen</source>
        <translation>Error: a client is already connected</translation>
    </message>
    <message>
        <source>FD_CLOSE obdrzeno</source>
        <translation>FD_CLOSE received</translation>
    </message>
    <message>
        <source>FD_CONNECT obdrzeno</source>
        <translation>FD_CONNECT received</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>Gemino Version 0.1</source>
        <translation>Gemino version 0.1</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 gemino authors</source>
        <translation>Copyright (C) 2026 Gemino authors</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>1 Player Game</source>
        <translation>One player</translation>
    </message>
    <message>
        <source>2 Player Game</source>
        <translation>Two players</translation>
    </message>
    <message>
        <source>Network Game</source>
        <translation>Network game</translation>
    </message>
    <message>
        <source>Game Mode</source>
        <translation>Game mode</translation>
    </message>
    <message>
        <source>Player1 Name:</source>
        <translation>Player 1 name:</translation>
    </message>
    <message>
        <source>IP address of server:</source>
        <translation>Server&apos;s IP address:</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Player2 Name:</source>
        <translation>Player 2 name:</translation>
    </message>
    <message>
        <source>Set of cards:</source>
        <translation>Card set:</translation>
    </message>
    <message>
        <source>New Game...	Ctrl+N</source>
        <translation>New Game...	Ctrl+N</translation>
    </message>
    <message>
        <source>Exit	Alt+F4</source>
        <translation>Exit	Alt+F4</translation>
    </message>
    <message>
        <source>Chat...</source>
        <translation>Chat...</translation>
    </message>
    <message>
        <source>Show IP Address...</source>
        <translation>Show IP Address...</translation>
    </message>
    <message>
        <source>&amp;About gemino...</source>
        <translation>&amp;About Gemino...</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>gemino</source>
        <translation>Gemino</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard
Copy</source>
        <translation>Copy the selection to the clipboard
Copy</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard
Cut</source>
        <translation>Cut the selection to the clipboard
Cut</translation>
    </message>
    <message>
        <source>Insert Clipboard contents
Paste</source>
        <translation>Insert the clipboard contents
Paste</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Show the program&apos;s name, version and copyright
About</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation>Quit the game; asks first while a game is in progress
Exit</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>CAP</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation>SCRL</translation>
    </message>
    <message>
        <source>About gemino</source>
        <translation>About Gemino</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>New Game</translation>
    </message>
    <message>
        <source>Zrusit</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Poslat</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>Chat </source>
        <translation>Chat </translation>
    </message>
    <message>
        <source>Your IP address(es):</source>
        <translation>Your IP addresses:</translation>
    </message>
    <message>
        <source>gemino needs a graphical display: neither DISPLAY nor WAYLAND_DISPLAY is set.</source>
        <translation>gemino needs a graphical display: neither DISPLAY nor WAYLAND_DISPLAY is set.</translation>
    </message>
    <message>
        <source>Cards</source>
        <translation>Cards</translation>
    </message>
    <message>
        <source>Turn the card</source>
        <translation>Turn the card</translation>
    </message>
    <message>
        <source>Looked in the folder %1</source>
        <translation>Looked in the folder %1</translation>
    </message>
    <message>
        <source>Missing or unreadable files: %1</source>
        <translation>Missing or unreadable files: %1</translation>
    </message>
    <message>
        <source>and %n more</source>
        <translation>and %n more</translation>
    </message>
    <message>
        <source>(the folder cannot be read)</source>
        <translation>(the folder cannot be read)</translation>
    </message>
    <message>
        <source>Row %1, column %2</source>
        <translation>Row %1, column %2</translation>
    </message>
    <message>
        <source>face down</source>
        <translation>face down</translation>
    </message>
    <message>
        <source>taken</source>
        <translation>taken</translation>
    </message>
    <message>
        <source>gemino logo</source>
        <translation>gemino logo</translation>
    </message>
    <message>
        <source>card %1</source>
        <translation>card %1</translation>
    </message>
    <message>
        <source>The best results in %1 could not be read (%2). The file was set aside as %3 and the best results start anew.</source>
        <translation>The best results in %1 could not be read (%2). The file was set aside as %3 and the best results start anew.</translation>
    </message>
    <message>
        <source>The best results in %1 could not be read (%2) nor set aside. The file is left as it is, and this session&apos;s results will not be saved.</source>
        <translation>The best results in %1 could not be read (%2) nor set aside. The file is left as it is, and this session&apos;s results will not be saved.</translation>
    </message>
    <message>
        <source>The best results could not be saved in %1 (%2). The game goes on.</source>
        <translation>The best results could not be saved in %1 (%2). The game goes on.</translation>
    </message>
    <message>
        <source>not a results file</source>
        <translation>not a results file</translation>
    </message>
    <message>
        <source>the folder cannot be made</source>
        <translation>the folder cannot be made</translation>
    </message>
    <message>
        <source>a result makes no sense</source>
        <translation>a result makes no sense</translation>
    </message>
    <message>
        <source>%1, alone: fewest moves %2, shortest time %3</source>
        <translation>%1, alone: fewest moves %2, shortest time %3</translation>
    </message>
    <message>
        <source>%1, against the computer (%2): fewest moves %3, shortest time %4</source>
        <translation>%1, against the computer (%2): fewest moves %3, shortest time %4</translation>
    </message>
    <message>
        <source>No results yet.</source>
        <translation>No results yet.</translation>
    </message>
    <message>
        <source>Clear all best results? This cannot be undone.</source>
        <translation>Clear all best results? This cannot be undone.</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>New best: fewest moves (%1) and shortest time (%2).</source>
        <translation>New best: fewest moves (%1) and shortest time (%2).</translation>
    </message>
    <message>
        <source>New best: fewest moves (%1).</source>
        <translation>New best: fewest moves (%1).</translation>
    </message>
    <message>
        <source>New best: shortest time (%1).</source>
        <translation>New best: shortest time (%1).</translation>
    </message>
    <message>
        <source>%1 moves.</source>
        <translation>%1 moves.</translation>
    </message>
    <message>
        <source>%1 found a pair: %2.</source>
        <translation>%1 found a pair: %2.</translation>
    </message>
    <message>
        <source>No pair.</source>
        <translation>No pair.</translation>
    </message>
    <message>
        <source>%1 turned %2.</source>
        <translation>%1 turned %2.</translation>
    </message>
    <message>
        <source>Game over. %1 wins.</source>
        <translation>Game over. %1 wins.</translation>
    </message>
    <message>
        <source>Game over. Draw.</source>
        <translation>Game over. Draw.</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>Games on the network:</source>
        <translation>Games on the network:</translation>
    </message>
    <message>
        <source>Looking for games...</source>
        <translation>Looking for games...</translation>
    </message>
    <message>
        <source>Choose a game to connect to it as its client.</source>
        <translation>Choose a game to connect to it as its client.</translation>
    </message>
    <message>
        <source>Discovery is unavailable (no Avahi daemon); type the server&apos;s address.</source>
        <translation>Discovery is unavailable (no Avahi daemon); type the server&apos;s address.</translation>
    </message>
    <message>
        <source>%1 on %2 (%3)</source>
        <translation>%1 on %2 (%3)</translation>
    </message>
    <message>
        <source>The server closed the connection before the game started.</source>
        <translation>The server closed the connection before the game started.</translation>
    </message>
    <message>
        <source>The server did not start the game within 10 seconds. The connection is closed.</source>
        <translation>The server did not start the game within 10 seconds. The connection is closed.</translation>
    </message>
    <message>
        <source>%1 has left the game.</source>
        <translation>%1 has left the game.</translation>
    </message>
    <message>
        <source>%1 has left the game.
Do you want to start a new game?</source>
        <translation>%1 has left the game.
Do you want to start a new game?</translation>
    </message>
    <message>
        <source>IPv4 addresses:</source>
        <translation>IPv4 addresses:</translation>
    </message>
    <message>
        <source>Host name:</source>
        <translation>Host name:</translation>
    </message>
    <message>
        <source>IPv6 addresses:</source>
        <translation>IPv6 addresses:</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>The connection to the server was lost.</source>
        <translation>The connection to the server was lost.</translation>
    </message>
    <message>
        <source>Port %1 is in use by another program.
The game tries to listen on it again every second, until it is free or you cancel.</source>
        <translation>Port %1 is in use by another program.
The game tries to listen on it again every second, until it is free or you cancel.</translation>
    </message>
    <message>
        <source>Port %1 in use</source>
        <translation>Port %1 in use</translation>
    </message>
    <message>
        <source>Port %1 is free now: waiting for a client.</source>
        <translation>Port %1 is free now: waiting for a client.</translation>
    </message>
    <message>
        <source>Looking up %1...</source>
        <translation>Looking up %1...</translation>
    </message>
    <message>
        <source>Trying %1</source>
        <translation>Trying %1</translation>
    </message>
    <message>
        <source>No address found for %1</source>
        <translation>No address found for %1</translation>
    </message>
    <message>
        <source>car</source>
        <translation>car</translation>
    </message>
    <message>
        <source>racing car</source>
        <translation>racing car</translation>
    </message>
    <message>
        <source>police car</source>
        <translation>police car</translation>
    </message>
    <message>
        <source>ambulance</source>
        <translation>ambulance</translation>
    </message>
    <message>
        <source>fire engine</source>
        <translation>fire engine</translation>
    </message>
    <message>
        <source>delivery truck</source>
        <translation>delivery truck</translation>
    </message>
    <message>
        <source>tractor</source>
        <translation>tractor</translation>
    </message>
    <message>
        <source>bus</source>
        <translation>bus</translation>
    </message>
    <message>
        <source>motorcycle</source>
        <translation>motorcycle</translation>
    </message>
    <message>
        <source>motor scooter</source>
        <translation>motor scooter</translation>
    </message>
    <message>
        <source>bicycle</source>
        <translation>bicycle</translation>
    </message>
    <message>
        <source>kick scooter</source>
        <translation>kick scooter</translation>
    </message>
    <message>
        <source>auto rickshaw</source>
        <translation>auto rickshaw</translation>
    </message>
    <message>
        <source>locomotive</source>
        <translation>locomotive</translation>
    </message>
    <message>
        <source>high-speed train</source>
        <translation>high-speed train</translation>
    </message>
    <message>
        <source>mountain cableway</source>
        <translation>mountain cableway</translation>
    </message>
    <message>
        <source>airplane</source>
        <translation>airplane</translation>
    </message>
    <message>
        <source>helicopter</source>
        <translation>helicopter</translation>
    </message>
    <message>
        <source>rocket</source>
        <translation>rocket</translation>
    </message>
    <message>
        <source>flying saucer</source>
        <translation>flying saucer</translation>
    </message>
    <message>
        <source>sailboat</source>
        <translation>sailboat</translation>
    </message>
    <message>
        <source>speedboat</source>
        <translation>speedboat</translation>
    </message>
    <message>
        <source>ship</source>
        <translation>ship</translation>
    </message>
    <message>
        <source>dog</source>
        <translation>dog</translation>
    </message>
    <message>
        <source>cat</source>
        <translation>cat</translation>
    </message>
    <message>
        <source>mouse</source>
        <translation>mouse</translation>
    </message>
    <message>
        <source>hamster</source>
        <translation>hamster</translation>
    </message>
    <message>
        <source>rabbit</source>
        <translation>rabbit</translation>
    </message>
    <message>
        <source>fox</source>
        <translation>fox</translation>
    </message>
    <message>
        <source>bear</source>
        <translation>bear</translation>
    </message>
    <message>
        <source>panda</source>
        <translation>panda</translation>
    </message>
    <message>
        <source>tiger</source>
        <translation>tiger</translation>
    </message>
    <message>
        <source>lion</source>
        <translation>lion</translation>
    </message>
    <message>
        <source>cow</source>
        <translation>cow</translation>
    </message>
    <message>
        <source>pig</source>
        <translation>pig</translation>
    </message>
    <message>
        <source>frog</source>
        <translation>frog</translation>
    </message>
    <message>
        <source>monkey</source>
        <translation>monkey</translation>
    </message>
    <message>
        <source>chicken</source>
        <translation>chicken</translation>
    </message>
    <message>
        <source>penguin</source>
        <translation>penguin</translation>
    </message>
    <message>
        <source>bird</source>
        <translation>bird</translation>
    </message>
    <message>
        <source>baby chick</source>
        <translation>baby chick</translation>
    </message>
    <message>
        <source>owl</source>
        <translation>owl</translation>
    </message>
    <message>
        <source>horse</source>
        <translation>horse</translation>
    </message>
    <message>
        <source>unicorn</source>
        <translation>unicorn</translation>
    </message>
    <message>
        <source>honeybee</source>
        <translation>honeybee</translation>
    </message>
    <message>
        <source>ladybird</source>
        <translation>ladybird</translation>
    </message>
    <message>
        <source>butterfly</source>
        <translation>butterfly</translation>
    </message>
    <message>
        <source>turtle</source>
        <translation>turtle</translation>
    </message>
    <message>
        <source>octopus</source>
        <translation>octopus</translation>
    </message>
    <message>
        <source>tropical fish</source>
        <translation>tropical fish</translation>
    </message>
    <message>
        <source>dolphin</source>
        <translation>dolphin</translation>
    </message>
    <message>
        <source>whale</source>
        <translation>whale</translation>
    </message>
    <message>
        <source>giraffe</source>
        <translation>giraffe</translation>
    </message>
    <message>
        <source>elephant</source>
        <translation>elephant</translation>
    </message>
    <message>
        <source>flag of Czechia</source>
        <translation>flag of Czechia</translation>
    </message>
    <message>
        <source>flag of Slovakia</source>
        <translation>flag of Slovakia</translation>
    </message>
    <message>
        <source>flag of Germany</source>
        <translation>flag of Germany</translation>
    </message>
    <message>
        <source>flag of France</source>
        <translation>flag of France</translation>
    </message>
    <message>
        <source>flag of the United Kingdom</source>
        <translation>flag of the United Kingdom</translation>
    </message>
    <message>
        <source>flag of the United States</source>
        <translation>flag of the United States</translation>
    </message>
    <message>
        <source>flag of Japan</source>
        <translation>flag of Japan</translation>
    </message>
    <message>
        <source>flag of Canada</source>
        <translation>flag of Canada</translation>
    </message>
    <message>
        <source>flag of Brazil</source>
        <translation>flag of Brazil</translation>
    </message>
    <message>
        <source>flag of Switzerland</source>
        <translation>flag of Switzerland</translation>
    </message>
    <message>
        <source>flag of Sweden</source>
        <translation>flag of Sweden</translation>
    </message>
    <message>
        <source>flag of Greece</source>
        <translation>flag of Greece</translation>
    </message>
    <message>
        <source>flag of Spain</source>
        <translation>flag of Spain</translation>
    </message>
    <message>
        <source>flag of South Korea</source>
        <translation>flag of South Korea</translation>
    </message>
    <message>
        <source>flag of China</source>
        <translation>flag of China</translation>
    </message>
    <message>
        <source>flag of India</source>
        <translation>flag of India</translation>
    </message>
    <message>
        <source>flag of South Africa</source>
        <translation>flag of South Africa</translation>
    </message>
    <message>
        <source>flag of Australia</source>
        <translation>flag of Australia</translation>
    </message>
    <message>
        <source>flag of Israel</source>
        <translation>flag of Israel</translation>
    </message>
    <message>
        <source>flag of Ukraine</source>
        <translation>flag of Ukraine</translation>
    </message>
    <message>
        <source>flag of Poland</source>
        <translation>flag of Poland</translation>
    </message>
    <message>
        <source>flag of Jamaica</source>
        <translation>flag of Jamaica</translation>
    </message>
    <message>
        <source>flag of Kenya</source>
        <translation>flag of Kenya</translation>
    </message>
    <message>
        <source>red heart</source>
        <translation>red heart</translation>
    </message>
    <message>
        <source>love letter</source>
        <translation>love letter</translation>
    </message>
    <message>
        <source>rose</source>
        <translation>rose</translation>
    </message>
    <message>
        <source>bouquet</source>
        <translation>bouquet</translation>
    </message>
    <message>
        <source>ring</source>
        <translation>ring</translation>
    </message>
    <message>
        <source>kiss mark</source>
        <translation>kiss mark</translation>
    </message>
    <message>
        <source>smiling face with heart-eyes</source>
        <translation>smiling face with heart-eyes</translation>
    </message>
    <message>
        <source>couple with heart</source>
        <translation>couple with heart</translation>
    </message>
    <message>
        <source>wedding</source>
        <translation>wedding</translation>
    </message>
    <message>
        <source>person with veil</source>
        <translation>person with veil</translation>
    </message>
    <message>
        <source>cake</source>
        <translation>cake</translation>
    </message>
    <message>
        <source>chocolate bar</source>
        <translation>chocolate bar</translation>
    </message>
    <message>
        <source>strawberry</source>
        <translation>strawberry</translation>
    </message>
    <message>
        <source>cherry blossom</source>
        <translation>cherry blossom</translation>
    </message>
    <message>
        <source>sunflower</source>
        <translation>sunflower</translation>
    </message>
    <message>
        <source>gem stone</source>
        <translation>gem stone</translation>
    </message>
    <message>
        <source>wrapped gift</source>
        <translation>wrapped gift</translation>
    </message>
    <message>
        <source>teddy bear</source>
        <translation>teddy bear</translation>
    </message>
    <message>
        <source>swan</source>
        <translation>swan</translation>
    </message>
    <message>
        <source>violin</source>
        <translation>violin</translation>
    </message>
    <message>
        <source>Against the Computer</source>
        <translation>Against the computer</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Level:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Best Results...</source>
        <translation>Best Results...</translation>
    </message>
    <message>
        <source>Best Results</source>
        <translation>Best Results</translation>
    </message>
    <message>
        <source>%1 says: %2</source>
        <translation>%1 says: %2</translation>
    </message>
    <message>
        <source>the file is too large</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>it is not an ordinary file</source>
        <translation>it is not an ordinary file</translation>
    </message>
    <message>
        <source>another copy of the game is saving its results</source>
        <translation>another copy of the game is saving its results</translation>
    </message>
    <message>
        <source>Looked in the folders %1</source>
        <translation>Looked in the folders %1</translation>
    </message>
    <message>
        <source>shopping cart</source>
        <translation>shopping cart</translation>
    </message>
    <message>
        <source>skateboard</source>
        <translation>skateboard</translation>
    </message>
    <message>
        <source>roller skate</source>
        <translation>roller skate</translation>
    </message>
    <message>
        <source>manual wheelchair</source>
        <translation>wheelchair</translation>
    </message>
    <message>
        <source>sled</source>
        <translation>sledge</translation>
    </message>
    <message>
        <source>parachute</source>
        <translation>parachute</translation>
    </message>
    <message>
        <source>satellite</source>
        <translation>satellite</translation>
    </message>
    <message>
        <source>rowing boat</source>
        <translation>rowing boat</translation>
    </message>
    <message>
        <source>metro</source>
        <translation>metro</translation>
    </message>
    <message>
        <source>flamingo</source>
        <translation>flamingo</translation>
    </message>
    <message>
        <source>flag of Saudi Arabia</source>
        <translation>flag of Saudi Arabia</translation>
    </message>
    <message>
        <source>flag of Seychelles</source>
        <translation>flag of Seychelles</translation>
    </message>
    <message>
        <source>flag of Bhutan</source>
        <translation>flag of Bhutan</translation>
    </message>
    <message>
        <source>flag of North Macedonia</source>
        <translation>flag of North Macedonia</translation>
    </message>
    <message>
        <source>flag of Sri Lanka</source>
        <translation>flag of Sri Lanka</translation>
    </message>
    <message>
        <source>flag of Nepal</source>
        <translation>flag of Nepal</translation>
    </message>
    <message>
        <source>flag of Kiribati</source>
        <translation>flag of Kiribati</translation>
    </message>
    <message>
        <source>flag of Antigua and Barbuda</source>
        <translation>flag of Antigua and Barbuda</translation>
    </message>
    <message>
        <source>clinking glasses</source>
        <translation>clinking glasses</translation>
    </message>
    <message>
        <source>candle</source>
        <translation>candle</translation>
    </message>
    <message>
        <source>crescent moon</source>
        <translation>crescent moon</translation>
    </message>
    <message>
        <source>castle</source>
        <translation>castle</translation>
    </message>
    <message>
        <source>woman dancing</source>
        <translation>woman dancing</translation>
    </message>
    <message>
        <source>bow and arrow</source>
        <translation>bow and arrow</translation>
    </message>
    <message>
        <source>ferris wheel</source>
        <translation>Ferris wheel</translation>
    </message>
    <message>
        <source>carousel horse</source>
        <translation>carousel horse</translation>
    </message>
    <message>
        <source>top hat</source>
        <translation>top hat</translation>
    </message>
    <message>
        <source>sunrise</source>
        <translation>sunrise</translation>
    </message>
    <message>
        <source>rainbow</source>
        <translation>rainbow</translation>
    </message>
    <message>
        <source>flag of Trinidad and Tobago</source>
        <translation>flag of Trinidad and Tobago</translation>
    </message>
    <message>
        <source>picnic basket</source>
        <translation>picnic basket</translation>
    </message>
    <message>
        <source>Player: </source>
        <translation>Player: </translation>
    </message>
    <message>
        <source>d MMM yyyy</source>
        <translation>d MMM yyyy</translation>
    </message>
    <message>
        <source>You found all %1 pairs in %2 moves and %3.</source>
        <translation>You found all %1 pairs in %2 moves and %3.</translation>
    </message>
    <message>
        <source>No new best: the best are %1 moves and %2.</source>
        <translation>No new best: the best are %1 moves and %2.</translation>
    </message>
    <message>
        <source>Do you want to play again?</source>
        <translation>Do you want to play again?</translation>
    </message>
    <message>
        <source>Game over. %1</source>
        <translation>Game over. %1</translation>
    </message>
    <message>
        <source>Human1</source>
        <translation>Player 1</translation>
    </message>
    <message>
        <source>Human2</source>
        <translation>Player 2</translation>
    </message>
    <message>
        <source>The computer name %1 is unknown.
Check the name, or type the server&apos;s IP address instead.</source>
        <translation>The computer name %1 is unknown.
Check the name, or type the server&apos;s IP address instead.</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Waiting for the other player to join...</source>
        <translation>Waiting for the other player to join...</translation>
    </message>
    <message>
        <source>The other player types one of these as the server&apos;s address:</source>
        <translation>The other player types one of these as the server&apos;s address:</translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation>Connecting to %1...</translation>
    </message>
    <message>
        <source>Connected. Press OK to start the game.</source>
        <translation>Connected. Press OK to start the game.</translation>
    </message>
    <message>
        <source>The other player left. Waiting for another player...</source>
        <translation>The other player left. Waiting for another player...</translation>
    </message>
    <message>
        <source>Another program is using port %1. Trying again every second...</source>
        <translation>Another program is using port %1. Trying again every second...</translation>
    </message>
    <message>
        <source>The network cannot be used on this computer.</source>
        <translation>The network cannot be used on this computer.</translation>
    </message>
    <message>
        <source>The server cannot be reached at this address.</source>
        <translation>The server cannot be reached at this address.</translation>
    </message>
    <message>
        <source>No computer of this name is known.</source>
        <translation>No computer of this name is known.</translation>
    </message>
    <message>
        <source>How to Play</source>
        <translation>How to Play</translation>
    </message>
    <message>
        <source>Sixty-four cards lie face down: 32 pairs of pictures.

On your turn, turn two cards: click them, or move to them with the arrow keys and press Space or Enter. A pair is yours, and you turn two more cards. Two different pictures are turned face down again a second later, and the other player moves.

Remember where each picture lies. When all the pairs are taken, the player with the most pairs wins.

Game, New Game starts a game alone, with a friend at this computer, against the computer or with a friend over the network.</source>
        <translation>Sixty-four cards lie face down: 32 pairs of pictures.

On your turn, turn two cards: click them, or move to them with the arrow keys and press Space or Enter. A pair is yours, and you turn two more cards. Two different pictures are turned face down again a second later, and the other player moves.

Remember where each picture lies. When all the pairs are taken, the player with the most pairs wins.

Game, New Game starts a game alone, with a friend at this computer, against the computer or with a friend over the network.</translation>
    </message>
    <message>
        <source>How to Play	F1</source>
        <translation>How to Play	F1</translation>
    </message>
    <message>
        <source>Full Screen	F11</source>
        <translation>Full Screen	F11</translation>
    </message>
    <message>
        <source>Leave the network game? It ends for your partner too.</source>
        <translation>Leave the network game? It ends for your partner too.</translation>
    </message>
    <message>
        <source>A game is in progress. Quit anyway? The game will be lost.</source>
        <translation>A game is in progress. Quit anyway? The game will be lost.</translation>
    </message>
    <message>
        <source>Show the rules of the game
How to Play</source>
        <translation>Show the rules of the game
How to Play</translation>
    </message>
    <message>
        <source>Show the game on the whole screen, or leave it
Full Screen</source>
        <translation>Show the game on the whole screen, or leave it
Full Screen</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The line is as long as one message can carry.</source>
        <translation>The line is as long as one message can carry.</translation>
    </message>
    <message>
        <source>The game on this server already has two players.</source>
        <translation>The game on this server already has two players.</translation>
    </message>
    <message>
        <source>no card</source>
        <translation>no card</translation>
    </message>
    <message>
        <source>Player %1: </source>
        <translation>Player %1: </translation>
    </message>
    <message>
        <source>Triples: </source>
        <translation>Triples: </translation>
    </message>
    <message>
        <source>Quartets: </source>
        <translation>Quartets: </translation>
    </message>
    <message numerus="yes">
        <source>You found all %n groups in %1 moves and %2.</source>
        <translation>
            <numerusform>You found the %n group in %1 moves and %2.</numerusform>
            <numerusform>You found all %n groups in %1 moves and %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>Draw between %1. Do you want to play again?</source>
        <translation>Draw between %1. Do you want to play again?</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 found a group: %2.</source>
        <translation>%1 found a group: %2.</translation>
    </message>
    <message>
        <source>No group.</source>
        <translation>No group.</translation>
    </message>
    <message>
        <source>Game over. Draw between %1.</source>
        <translation>Game over. Draw between %1.</translation>
    </message>
    <message>
        <source>Computer %1</source>
        <translation>Computer %1</translation>
    </message>
    <message>
        <source>Player %1</source>
        <translation>Player %1</translation>
    </message>
    <message>
        <source>Board:</source>
        <translation>Board:</translation>
    </message>
    <message numerus="yes">
        <source>%1 × %2 (%n cards)</source>
        <translation>
            <numerusform>%1 × %2 (%n card)</numerusform>
            <numerusform>%1 × %2 (%n cards)</numerusform>
        </translation>
    </message>
    <message>
        <source>Cards in a group:</source>
        <translation>Cards in a group:</translation>
    </message>
    <message>
        <source>Pairs</source>
        <translation>Pairs</translation>
    </message>
    <message>
        <source>Threes</source>
        <translation>Threes</translation>
    </message>
    <message>
        <source>Fours</source>
        <translation>Fours</translation>
    </message>
    <message>
        <source>More players:</source>
        <translation>More players:</translation>
    </message>
    <message>
        <source>Player %1:</source>
        <translation>Player %1:</translation>
    </message>
    <message>
        <source>Who plays player %1</source>
        <translation>Who plays player %1</translation>
    </message>
    <message>
        <source>Person</source>
        <translation>Person</translation>
    </message>
    <message>
        <source>Computer (%1)</source>
        <translation>Computer (%1)</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Preferences...</translation>
    </message>
    <message>
        <source>The preferences could not be saved. They apply until gemino is closed.</source>
        <translation>The preferences could not be saved. They apply until gemino is closed.</translation>
    </message>
    <message>
        <source>The cards stay up until you press a key.</source>
        <translation>The cards stay up until you press a key.</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>Cards that do not match stay up</source>
        <translation>Cards that do not match stay up</translation>
    </message>
    <message>
        <source>For:</source>
        <translation>For:</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Until I click or press a key</source>
        <translation>Until I click or press a key</translation>
    </message>
    <message>
        <source>Statistics...</source>
        <translation>Statistics...</translation>
    </message>
    <message>
        <source>The statistics in %1 could not be read (%2). The file was set aside as %3 and the statistics start anew.</source>
        <translation>The statistics in %1 could not be read (%2). The file was set aside as %3 and the statistics start anew.</translation>
    </message>
    <message>
        <source>The statistics in %1 could not be read (%2) nor set aside. The file is left as it is, and this session&apos;s games will not be counted.</source>
        <translation>The statistics in %1 could not be read (%2) nor set aside. The file is left as it is, and this session&apos;s games will not be counted.</translation>
    </message>
    <message>
        <source>The statistics could not be saved in %1 (%2). The game goes on.</source>
        <translation>The statistics could not be saved in %1 (%2). The game goes on.</translation>
    </message>
    <message>
        <source>not a statistics file</source>
        <translation>not a statistics file</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>No games yet.</source>
        <translation>No games yet.</translation>
    </message>
    <message>
        <source>Reset all statistics? This cannot be undone.</source>
        <translation>Reset all statistics? This cannot be undone.</translation>
    </message>
    <message>
        <source>%1 x %2</source>
        <translation>%1 x %2</translation>
    </message>
    <message>
        <source>Alone</source>
        <translation>Alone</translation>
    </message>
    <message>
        <source>Card set</source>
        <translation>Card set</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Opponent</source>
        <translation>Opponent</translation>
    </message>
    <message>
        <source>Played</source>
        <translation>Played</translation>
    </message>
    <message>
        <source>Won</source>
        <translation>Won</translation>
    </message>
    <message>
        <source>Lost</source>
        <translation>Lost</translation>
    </message>
    <message>
        <source>Longest streak</source>
        <translation>Longest streak</translation>
    </message>
    <message>
        <source>Current streak</source>
        <translation>Current streak</translation>
    </message>
    <message>
        <source>Fewest moves</source>
        <translation>Fewest moves</translation>
    </message>
    <message>
        <source>Shortest time</source>
        <translation>Shortest time</translation>
    </message>
    <message>
        <source>The server chose a %1 × %2 board of pairs.</source>
        <translation>The server chose a %1 × %2 board of pairs.</translation>
    </message>
    <message>
        <source>The server chose a %1 × %2 board with groups of three.</source>
        <translation>The server chose a %1 × %2 board with groups of three.</translation>
    </message>
    <message>
        <source>The server chose a %1 × %2 board with groups of four.</source>
        <translation>The server chose a %1 × %2 board with groups of four.</translation>
    </message>
    <message>
        <source>The server chose a game this gemino cannot play. The connection is closed.</source>
        <translation>The server chose a game this gemino cannot play. The connection is closed.</translation>
    </message>
    <message>
        <source>The other player&apos;s gemino can play only the 10 × 7 board of pairs.</source>
        <translation>The other player&apos;s gemino can play only the 10 × 7 board of pairs.</translation>
    </message>
    <message>
        <source>Continue the last game?</source>
        <translation>Continue the last game?</translation>
    </message>
    <message>
        <source>The game could not be kept in %1 (%2). Quit anyway? The game will be lost.</source>
        <translation>The game could not be kept in %1 (%2). Quit anyway? The game will be lost.</translation>
    </message>
    <message>
        <source>The saved game in %1 could not be read (%2). The file was set aside as %3 and a new game starts.</source>
        <translation>The saved game in %1 could not be read (%2). The file was set aside as %3 and a new game starts.</translation>
    </message>
    <message>
        <source>The saved game in %1 could not be read (%2) nor set aside. A new game starts.</source>
        <translation>The saved game in %1 could not be read (%2) nor set aside. A new game starts.</translation>
    </message>
    <message>
        <source>not a saved game</source>
        <translation>not a saved game</translation>
    </message>
    <message>
        <source>it was saved by another version of the game</source>
        <translation>it was saved by another version of the game</translation>
    </message>
    <message>
        <source>a value in it makes no sense</source>
        <translation>a value in it makes no sense</translation>
    </message>
    <message>
        <source>a move in it cannot be played</source>
        <translation>a move in it cannot be played</translation>
    </message>
</context>
</TS>
