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
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Nastavala chyba pri inicializaci winsock
</source>
        <translation>An error occurred while starting the network sockets.
</translation>
    </message>
    <message>
        <source>Potrebuji Winsock &gt;2 
</source>
        <translation>Network sockets of version 2 or later are needed.
</translation>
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
        <translation>Cars</translation>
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
        <translation> joined the game</translation>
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
        <source>Nepodařilo se připravit asynchronní naslouchání socketu.</source>
        <translation>Could not prepare the socket for listening.</translation>
    </message>
    <message>
        <source>Cbyba pri asynchronim spojeni</source>
        <translation>Error in the asynchronous connection</translation>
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
        <translation>Copyright (C) 2026 gemino authors</translation>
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
        <translation>&amp;About gemino...</translation>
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
        <translation>gemino</translation>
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
        <translation>Quit the game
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
        <translation>About gemino</translation>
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
        <source>Cekame na spojeni</source>
        <translation>Waiting for the connection</translation>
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
</context>
</TS>
