<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>gemino</name>
    <message>
        <source>Can&apos;t find file:Back.png.Aborting...</source>
        <translation>Nelze najít soubor back.png. Hra se nyní ukončí.</translation>
    </message>
    <message>
        <source>Can&apos;t find file:lo.png.Aborting...</source>
        <translation>Nelze najít soubor lo.png. Hra se nyní ukončí.</translation>
    </message>
    <message>
        <source>Can&apos;t find file:empty.png.Aborting...</source>
        <translation>Nelze najít soubor empty.png. Hra se nyní ukončí.</translation>
    </message>
    <message>
        <source>Some picture files are missing.Pls reinstall application.Aborting ...</source>
        <translation>Některé obrázky chybí. Přeinstalujte prosím hru. Hra se nyní ukončí.</translation>
    </message>
    <message>
        <source>Player 1: </source>
        <translation>Hráč 1: </translation>
    </message>
    <message>
        <source>Player 2: </source>
        <translation>Hráč 2: </translation>
    </message>
    <message>
        <source>Pairs: </source>
        <translation>Páry: </translation>
    </message>
    <message>
        <source>Moving: </source>
        <translation>Na tahu: </translation>
    </message>
    <message>
        <source>Moves: %d</source>
        <translation>Tahy: %d</translation>
    </message>
    <message>
        <source>Time:       %02d:%02d:%02d</source>
        <translation>Čas:        %02d:%02d:%02d</translation>
    </message>
    <message>
        <source>Gemino</source>
        <translation>Gemino</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nikdo</translation>
    </message>
    <message>
        <source>Nastavala chyba pri inicializaci winsock
</source>
        <translation>Při spouštění síťových socketů nastala chyba.
</translation>
    </message>
    <message>
        <source>Potrebuji Winsock &gt;2 
</source>
        <translation>Jsou potřeba síťové sockety verze 2 nebo novější.
</translation>
    </message>
    <message>
        <source>Game already in progress.Do you want restart the game ?</source>
        <translation>Hra právě probíhá. Chcete ji začít znovu?</translation>
    </message>
    <message>
        <source>Draw.Do you want play again ?</source>
        <translation>Remíza. Chcete hrát znovu?</translation>
    </message>
    <message>
        <source>%s wins.Do you want play again ?</source>
        <translation>%s vyhrává. Chcete hrát znovu?</translation>
    </message>
    <message>
        <source>Cars</source>
        <translation>Auta</translation>
    </message>
    <message>
        <source>Cartoon</source>
        <translation>Kreslené</translation>
    </message>
    <message>
        <source>Flags</source>
        <translation>Vlajky</translation>
    </message>
    <message>
        <source>Erotic</source>
        <translation>Romantika</translation>
    </message>
    <message>
        <source> vstoupil do hry</source>
        <translation> vstoupil do hry</translation>
    </message>
    <message>
        <source> vstoupil do hry.</source>
        <translation> vstoupil do hry.</translation>
    </message>
    <message>
        <source>Gemino server</source>
        <translation>Gemino – server</translation>
    </message>
    <message>
        <source>Gemino klient</source>
        <translation>Gemino – klient</translation>
    </message>
    <message>
        <source>Chyba pri ziskavani lokalniho jmena.</source>
        <translation>Chyba při získávání jména tohoto počítače.</translation>
    </message>
    <message>
        <source>Chyba pri ziskavani lokalni adresy.</source>
        <translation>Chyba při získávání adresy tohoto počítače.</translation>
    </message>
    <message>
        <source>Spojeni: Rozpojeno</source>
        <translation>Spojení: rozpojeno</translation>
    </message>
    <message>
        <source>Spojeni: Spojeno</source>
        <translation>Spojení: spojeno</translation>
    </message>
    <message>
        <source>Server ceka na spojeni</source>
        <translation>Server čeká na spojení</translation>
    </message>
    <message>
        <source>Client se zkousi pripojit.</source>
        <translation>Klient se zkouší připojit.</translation>
    </message>
    <message>
        <source>Nepovedlo se vytvorit socket</source>
        <translation>Nepovedlo se vytvořit socket</translation>
    </message>
    <message>
        <source>Chyba při napojení naslouchacího socketu k rozsahu adres.</source>
        <translation>Chyba při napojení naslouchacího socketu k rozsahu adres.</translation>
    </message>
    <message>
        <source>Nepodařilo se připravit asynchronní naslouchání socketu.</source>
        <translation>Nepodařilo se připravit asynchronní naslouchání socketu.</translation>
    </message>
    <message>
        <source>Cbyba pri asynchronim spojeni</source>
        <translation>Chyba při asynchronním spojení</translation>
    </message>
    <message>
        <source>Chyba při pokusu o spojení se vzdálenou stanicí %s</source>
        <translation>Chyba při pokusu o spojení se vzdálenou stanicí %s</translation>
    </message>
    <message>
        <source>FD_ACCEPT obdrzeno</source>
        <translation>FD_ACCEPT obdrženo</translation>
    </message>
    <message>
        <source>Error:Klient je jiz pripojen</source>
        <translation>Chyba: klient je již připojen</translation>
    </message>
    <message>
        <source>FD_CLOSE obdrzeno</source>
        <translation>FD_CLOSE obdrženo</translation>
    </message>
    <message>
        <source>FD_CONNECT obdrzeno</source>
        <translation>FD_CONNECT obdrženo</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ano</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Ne</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Připraveno</translation>
    </message>
    <message>
        <source>Gemino Version 0.1</source>
        <translation>Gemino verze 0.1</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 gemino authors</source>
        <translation>Copyright (C) 2026 autoři hry gemino</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>1 Player Game</source>
        <translation>Jeden hráč</translation>
    </message>
    <message>
        <source>2 Player Game</source>
        <translation>Dva hráči</translation>
    </message>
    <message>
        <source>Network Game</source>
        <translation>Hra po síti</translation>
    </message>
    <message>
        <source>Game Mode</source>
        <translation>Druh hry</translation>
    </message>
    <message>
        <source>Player1 Name:</source>
        <translation>Jméno hráče 1:</translation>
    </message>
    <message>
        <source>IP address of server:</source>
        <translation>IP adresa serveru:</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Klient</translation>
    </message>
    <message>
        <source>Player2 Name:</source>
        <translation>Jméno hráče 2:</translation>
    </message>
    <message>
        <source>Set of cards:</source>
        <translation>Sada karet:</translation>
    </message>
    <message>
        <source>New Game...	Ctrl+N</source>
        <translation>Nová hra...	Ctrl+N</translation>
    </message>
    <message>
        <source>Exit	Alt+F4</source>
        <translation>Konec	Alt+F4</translation>
    </message>
    <message>
        <source>Chat...</source>
        <translation>Chat...</translation>
    </message>
    <message>
        <source>Show IP Address...</source>
        <translation>Zobrazit IP adresu...</translation>
    </message>
    <message>
        <source>&amp;About gemino...</source>
        <translation>&amp;O programu gemino...</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Hra</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Zobrazit</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Nápověda</translation>
    </message>
    <message>
        <source>gemino</source>
        <translation>gemino</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard
Copy</source>
        <translation>Zkopírovat výběr do schránky
Kopírovat</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard
Cut</source>
        <translation>Vyjmout výběr do schránky
Vyjmout</translation>
    </message>
    <message>
        <source>Insert Clipboard contents
Paste</source>
        <translation>Vložit obsah schránky
Vložit</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Zobrazit informace o programu, číslo verze a autorská práva
O programu</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation>Ukončit hru
Konec</translation>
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
        <translation>O programu gemino</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Nová hra</translation>
    </message>
    <message>
        <source>Zrusit</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Cekame na spojeni</source>
        <translation>Čekáme na spojení</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Poslat</source>
        <translation>Poslat</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Spojení</translation>
    </message>
    <message>
        <source>Chat </source>
        <translation>Chat </translation>
    </message>
    <message>
        <source>Your IP address(es):</source>
        <translation>Vaše IP adresy:</translation>
    </message>
</context>
</TS>
